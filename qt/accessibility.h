// Names and roles for assistive technology and automation: what each
// element of the window is, and the colour a cell or the swatch now shows.
#pragma once

#include <QWidget>

#include "colour.h"

namespace kuorina {

// Names every element a player meets and gives the boxes their roles.
void describeForAssistiveTechnology(QWidget& window);

void describeCell(QWidget& cell, ColourValue colour);
void describeSwatch(QWidget& swatch, ColourValue colour);

}  // namespace kuorina
