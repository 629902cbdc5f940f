// A push button with a face of its own colour: native push buttons take the
// system's face colour only, so an owner-drawn button paints itself here.
#pragma once

#include <windows.h>

namespace kuorina {

// Paints the button of a WM_DRAWITEM as a classic push button on `face`,
// its caption in `text`, sunken while pressed, with the focus rectangle
// while it has the keyboard focus and the system shows focus.
void drawColouredButton(const DRAWITEMSTRUCT& item, COLORREF face, COLORREF text);

}  // namespace kuorina
