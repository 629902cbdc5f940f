// Enter comes as '\r', Ctrl+Enter as '\n', Escape as 0x1B: the characters
// TranslateMessage makes of those keys.
#include "text_box_keys.h"

#include <iterator>

namespace kuorina {
namespace {

constexpr WPARAM SILENCED_CHARACTERS[] = {L'\r', L'\n', 0x1B};

bool isTextBox(HWND window) {
    wchar_t className[8]{};
    GetClassNameW(window, className, static_cast<int>(std::size(className)));
    return lstrcmpiW(className, L"EDIT") == 0;
}

}  // namespace

bool isSilencedTextBoxKey(const MSG& message) {
    if (message.message != WM_CHAR) return false;
    bool silenced = false;
    for (WPARAM character : SILENCED_CHARACTERS) silenced = silenced || message.wParam == character;
    return silenced && isTextBox(message.hwnd);
}

}  // namespace kuorina
