// A box of the window: a coloured rectangle with a thin sunken border that
// reports mouse presses and clicks to its parent, optionally showing a fixed
// image, and answers assistive technology with its element's object. Board
// cells, answer squares, palette boxes, bars and the cover picture are all
// boxes.
#pragma once

#include <windows.h>

#include "colour.h"

namespace kuorina {

inline constexpr wchar_t BOX_CLASS[] = L"KuorinaBox";

// What a box tells its parent, as the notification code of a WM_COMMAND
// carrying the box's control id.
inline constexpr UINT BOX_PRESSED = 1;  // any mouse button went down on the box
inline constexpr UINT BOX_CLICKED = 2;  // the primary button went down and came up again over the box

// Once per process, before the first box is made.
void registerBoxClass(HINSTANCE instance);

HWND createBox(HWND parent, int id, const wchar_t* name, ColourValue colour);

// Assistive technology's click on the box: soon after, the box reports a
// press and a click, as for the primary button going down and up over it.
// `focusing`: the box takes the focus, as a press does; a click that
// assistive technology asked of another object (an answer square, for its
// cell) leaves the focus there.
void clickBox(HWND box, bool focusing = true);

// What the player's aids add to a box: its colour's mark, drawn in
// `markFont` (none: no mark), and its focus ring while it holds the focus,
// at `dpi`.
struct BoxAids {
    HFONT markFont = nullptr;
    bool focusRing = false;
    int dpi = USER_DEFAULT_SCREEN_DPI;
};
// The box does not own the font.
void setBoxAids(HWND box, const BoxAids& aids);

void setBoxColour(HWND box, ColourValue colour);
ColourValue boxColour(HWND box);
// Drawn at `shownSize` from the interior's top-left, cut off at its edges,
// and stretched to reach them where it falls short.
// The box does not own the bitmap.
void setBoxImage(HWND box, HBITMAP image, SIZE shownSize);

}  // namespace kuorina
