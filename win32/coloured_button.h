// A push button with a face of its own colour: native push buttons take the
// system's face colour only, so an owner-drawn button paints itself here.
#pragma once

#include <windows.h>

namespace kuorina {

// How a button shows that it has the keyboard focus: as the system shows
// focus, with a dotted rectangle; or with keyboard play on, by its focus
// ring while the player uses the keyboard and by nothing while the mouse.
struct ButtonFocus {
    bool keyboardPlay = false;
    bool ringShown = false;
    int dpi = USER_DEFAULT_SCREEN_DPI;  // the ring's
};

// Paints the button of a WM_DRAWITEM as a classic push button on `face`,
// its caption in `text`, sunken while pressed, with its focus shown as
// `focus` says while it has the keyboard focus.
void drawColouredButton(const DRAWITEMSTRUCT& item, COLORREF face, COLORREF text, const ButtonFocus& focus = {});

// Gives a native push button keyboard play's focus ring, drawn over the
// system's own drawing at `dpi` while it has the focus, or takes it away
// again (`on` false).
void setPushButtonFocusRing(HWND button, bool on, int dpi);

}  // namespace kuorina
