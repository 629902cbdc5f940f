// The press and click rules of the window's elements under the pointer, as
// the other two windows have them. A box: any button presses, only the
// primary button clicks, another button's press while it is held takes the
// click away, and the second press of a double click (mouse or pen) is
// neither a press nor a click. A push button clicks when its primary press
// comes up over it, whatever other buttons did meanwhile, and a double click
// is two clicks. A release outside the pressed element clicks nothing; a tap
// is a click at once.
#pragma once

namespace kuorina {

enum class PointerKind { Mouse = 0, Pen = 1, Touch = 2 };

// What the pointer went down on.
enum class PressTarget { Box, PushButton, Other };

inline constexpr int PRIMARY_BUTTON = 0;
// The system's double-click time and rectangle, as Windows has them by
// default: 500 ms, and a rectangle 4 × 4 pixels about the first press, so
// that a second press at most 2 pixels away on each axis (in the page's CSS
// pixels, as the pointer moved on the screen) makes the double click.
inline constexpr double DOUBLE_CLICK_MS = 500;
inline constexpr double DOUBLE_CLICK_WIDTH = 4;
inline constexpr double DOUBLE_CLICK_HEIGHT = 4;

class BoxPointer {
public:
    // A button went down over `element` (an index into the layout, or any
    // other id for what is no element of the window) at (x, y) page pixels,
    // at time ms. Returns whether a box takes it as its press.
    bool buttonDown(int element, PressTarget target, int button, double x, double y, double timeMs, PointerKind kind);
    // A button came up; `inside` whether the pointer is within the pressed
    // element. Returns the element clicked, or -1.
    int buttonUp(int button, bool inside);
    void cancel();

    int grabbed() const { return grabbed_; }  // the element pressed last, or -1 when every button is up
    void releaseGrab() { grabbed_ = -1; }

private:
    bool isDoubleClick(int element, int button, double x, double y, double timeMs, PointerKind kind) const;

    int grabbed_ = -1;
    bool clickArmed_ = false;
    // The last press anywhere, for the double click: a press on another
    // element in between makes the next one a press of its own.
    struct Press {
        int element = -1;
        int button = -1;
        double x = 0;
        double y = 0;
        double timeMs = 0;
        bool canStartDoubleClick = false;
    };
    Press last_;
};

}  // namespace kuorina
