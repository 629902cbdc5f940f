// Names and roles for assistive technology and automation: what each
// element of the window is, the colour a cell or the swatch now shows, and
// the status message.
#pragma once

#include <QWidget>

#include "colour.h"
#include "element_spec.h"

class QLabel;

namespace kuorina {

// Names every element a player meets and gives the boxes their roles.
void describeForAssistiveTechnology(QWidget& window);

// Shows the message in the status label and makes it the label's name, so
// that a screen reader hears of every message the game writes, also of the
// same message written again.
void showStatus(QLabel& label, const QString& message);

// Tells assistive technology the colour a board cell or the swatch now shows.
void describeColour(QWidget& box, const ElementSpec& element, ColourValue colour);

}  // namespace kuorina
