// The page's way back after an on-screen keyboard.
#include "keyboard_return.h"

#include "page_calls.h"

namespace kuorina {

KeyboardReturn::ScrollPlace KeyboardReturn::scrolledNow() { return {page::scrollLeft(), page::scrollTop()}; }

void KeyboardReturn::goingToType() {
    if (!beforeKeyboard_) typingFrom_ = scrolledNow();
}

void KeyboardReturn::keyboardCame(double visibleHeightBefore) {
    // The first change the keyboard makes; it may change the height again
    // while it stays (a row of suggestions).
    if (beforeKeyboard_) return;
    beforeKeyboard_ = typingFrom_.value_or(scrolledNow());
    heightBeforeKeyboard_ = visibleHeightBefore;
}

void KeyboardReturn::visibleHeightIs(double visibleHeight) {
    if (!beforeKeyboard_ || visibleHeight < heightBeforeKeyboard_) return;
    page::scrollTo(beforeKeyboard_->left, beforeKeyboard_->top);
    forget();
}

void KeyboardReturn::forget() {
    beforeKeyboard_.reset();
    typingFrom_.reset();
}

}  // namespace kuorina
