// The order in which Tab moves the keyboard focus. The dialog manager would
// follow the stacking order, which here is another order, so the window
// keeps its own.
#pragma once

#include <windows.h>

#include <vector>

namespace kuorina {

class FocusChain {
public:
    void append(HWND element) { chain_.push_back(element); }
    const std::vector<HWND>& elements() const { return chain_; }

    // Moves the focus from the focused element to the next one in the chain
    // (the previous one when `backwards`) that is shown and enabled, round
    // from the end to the start. A text box reached this way has its text
    // selected, as in a dialog.
    void moveFocus(bool backwards) const;

private:
    std::vector<HWND> chain_;
};

}  // namespace kuorina
