// Where the page stood before an on-screen keyboard came over it, so that
// it goes back there when the keyboard goes: the keyboard's own scrolling of
// the text box into view (the browser's, and the window's) is undone.
#pragma once

#include <optional>

namespace kuorina {

// Less of the page's height than any on-screen keyboard takes.
inline constexpr double KEYBOARD_LEAST_HEIGHT = 100;

class KeyboardReturn {
public:
    // The player goes to type (presses a text box, or Tabs into one): where
    // the page stands now. A browser scrolls a focused box into view itself
    // before it tells of the keyboard, so this is the place to go back to.
    void goingToType();
    // A keyboard made the page's visible height less than it was.
    void keyboardCame(double visibleHeightBefore);
    // The visible height is now this: the page goes back once it is as
    // high as before the keyboard.
    void visibleHeightIs(double visibleHeight);
    // The screen turned, or the like: nothing to go back to.
    void forget();

private:
    struct ScrollPlace {
        double left = 0;
        double top = 0;
    };
    static ScrollPlace scrolledNow();

    std::optional<ScrollPlace> typingFrom_;
    std::optional<ScrollPlace> beforeKeyboard_;
    double heightBeforeKeyboard_ = 0;
};

}  // namespace kuorina
