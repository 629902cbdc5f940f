// Names and roles for assistive technology and automation: what each
// element of the window is, the colour a cell or the swatch now shows, and
// the status message.
#pragma once

#include <QWidget>

#include "colour.h"

class QLabel;

namespace kuorina {

// Names every element a player meets and gives the boxes their roles.
void describeForAssistiveTechnology(QWidget& window);

// Shows the message in the status label and makes it the label's name, so
// that a screen reader hears of every message the game writes, also of the
// same message written again.
void showStatus(QLabel& label, const QString& message);

void describeCell(QWidget& cell, ColourValue colour);
void describeSwatch(QWidget& swatch, ColourValue colour);

}  // namespace kuorina
