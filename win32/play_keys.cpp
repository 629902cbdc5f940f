// The digits' names by their place after '0' or VK_NUMPAD0.
#include "play_keys.h"

#include <array>

namespace kuorina {
namespace {

constexpr std::array<std::string_view, 10> DIGITS{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

}  // namespace

std::string_view playKeyName(WPARAM virtualKey) {
    switch (virtualKey) {
        case VK_LEFT: return "Left";
        case VK_RIGHT: return "Right";
        case VK_UP: return "Up";
        case VK_DOWN: return "Down";
        default: break;
    }
    if (virtualKey >= '0' && virtualKey <= '9') return DIGITS[virtualKey - '0'];
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9) return DIGITS[virtualKey - VK_NUMPAD0];
    return {};
}

bool modifierHeld() { return GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0 || GetKeyState(VK_SHIFT) < 0; }

}  // namespace kuorina
