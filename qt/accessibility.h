// Names and roles for assistive technology and automation: what each
// element of the window is, the colour a cell or the swatch now shows, and
// the status message.
#pragma once

#include <QWidget>

#include <string>

class QLabel;

namespace kuorina {

// Names every element a player meets, gives the boxes, the status label and
// the window their roles, and lets assistive technology click the boxes a
// player clicks.
void describeForAssistiveTechnology(QWidget& window);

// Shows the message in the status label, makes it the label's name and
// shows the label's notification again, so that a screen reader speaks every
// message the game writes, also the same message written again.
void showStatus(QLabel& label, const QString& message);

// Gives a board cell, an answer square or the swatch the description of
// what it now shows (its colour's), and tells assistive technology of it when
// it differs from what it was told: an answer square once it shows. True
// when the description changed.
bool describeColour(QWidget& box, const std::string& description);

}  // namespace kuorina
