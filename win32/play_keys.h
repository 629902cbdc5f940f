// Windows' virtual keys as keyboard play's rules name them (keyboard_play.h).
#pragma once

#include <windows.h>

#include <string_view>

namespace kuorina {

// "Left", "Right", "Up" or "Down" for the arrows, "0" to "9" for the digits
// of the main keys and of the number pad; empty for any other key.
std::string_view playKeyName(WPARAM virtualKey);

// Space and Enter, which press and release a focused box.
constexpr bool isPressKey(WPARAM virtualKey) { return virtualKey == VK_SPACE || virtualKey == VK_RETURN; }

// Whether Ctrl, Alt or Shift is held: keyboard play takes its keys alone.
bool modifierHeld();

}  // namespace kuorina
