// Enter on a focused push button. The button itself answers Space; Enter,
// which a Windows player expects to press it too, is the dialog manager's
// key, and the window runs no dialog manager.
#pragma once

#include <windows.h>

namespace kuorina {

// Takes Enter going down on a push button (a BUTTON control): the stroke
// presses the button as the dialog manager does, its parent told of a
// click; the repeats of a held key press nothing more. True when it took
// the message, which then goes no further: no character is made of it.
bool takeButtonEnter(const MSG& message);

}  // namespace kuorina
