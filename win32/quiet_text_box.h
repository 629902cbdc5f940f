// A text box that the game rewrites while the player may be reading it (the
// time box, every second). An edit control tells assistive technology of
// every change of its text, and a screen reader reads out each change of
// the focused box; so while the box has the keyboard focus, a new text is
// drawn as the control would draw it, and given to whatever reads the box,
// but not written into the control. The player's next touch of the box,
// or the focus leaving it, writes it in.
#pragma once

#include <windows.h>

#include <string_view>

namespace kuorina {

// Once, after the text box is made; undone as it is destroyed.
void quietenRewrites(HWND textBox);

// Writes `text` into the box as SetWindowText does, or, while the box has
// the focus, shows it and reports it as the box's text without writing it.
void rewriteText(HWND textBox, std::wstring_view text);

}  // namespace kuorina
