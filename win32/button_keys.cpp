// Enter presses the button as it goes down, as in a dialog.
#include "button_keys.h"

#include <iterator>

namespace kuorina {
namespace {

// Bit 30 of a key message's lParam: the key was already down, a repeat.
constexpr LPARAM KEY_WAS_DOWN = LPARAM{1} << 30;

bool isButton(HWND window) {
    wchar_t className[8]{};
    GetClassNameW(window, className, static_cast<int>(std::size(className)));
    return lstrcmpiW(className, L"BUTTON") == 0;
}

}  // namespace

bool takeButtonEnter(const MSG& message) {
    if (message.message != WM_KEYDOWN || message.wParam != VK_RETURN || !isButton(message.hwnd)) return false;
    if ((message.lParam & KEY_WAS_DOWN) == 0) {
        SendMessageW(GetParent(message.hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(message.hwnd), BN_CLICKED),
                     reinterpret_cast<LPARAM>(message.hwnd));
    }
    return true;
}

}  // namespace kuorina
