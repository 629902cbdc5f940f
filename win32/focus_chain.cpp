// Walks the chain from the focused element, skipping hidden answer squares.
#include "focus_chain.h"

#include <algorithm>
#include <iterator>

namespace kuorina {
namespace {

bool canTakeFocus(HWND element) { return IsWindowVisible(element) && IsWindowEnabled(element); }

bool isTextBox(HWND element) {
    wchar_t className[8]{};
    GetClassNameW(element, className, static_cast<int>(std::size(className)));
    return lstrcmpiW(className, L"EDIT") == 0;
}

}  // namespace

void FocusChain::moveFocus(bool backwards) const {
    if (chain_.empty()) return;
    const auto count = static_cast<std::ptrdiff_t>(chain_.size());
    const auto found = std::find(chain_.begin(), chain_.end(), GetFocus());
    // From outside the chain, Tab starts at the first element, Shift+Tab at the last.
    std::ptrdiff_t position = found == chain_.end() ? (backwards ? count : -1) : found - chain_.begin();
    for (std::ptrdiff_t step = 0; step < count; ++step) {
        position = (position + (backwards ? count - 1 : 1)) % count;
        HWND next = chain_[static_cast<std::size_t>(position)];
        if (!canTakeFocus(next)) continue;
        SetFocus(next);
        if (isTextBox(next)) SendMessageW(next, EM_SETSEL, 0, -1);
        return;
    }
}

}  // namespace kuorina
