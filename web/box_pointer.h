// The press and click rules of a box, as the other two windows have them:
// any button presses, only the primary button clicks, a release outside the
// pressed box is no click, and the second press of a double click (mouse
// or pen) is neither a press nor a click. A tap is a click at once.
#pragma once

namespace kuorina {

enum class PointerKind { Mouse = 0, Pen = 1, Touch = 2 };

inline constexpr int PRIMARY_BUTTON = 0;
// The system's double-click time and distance, as Windows has them by default.
inline constexpr double DOUBLE_CLICK_MS = 500;
inline constexpr double DOUBLE_CLICK_DISTANCE = 4;

class BoxPointer {
public:
    // A button went down over the box `element` (an index into the layout)
    // at (x, y) window pixels, at time ms. Returns whether the box is pressed.
    bool buttonDown(int element, int button, double x, double y, double timeMs, PointerKind kind);
    // A button came up; `inside` whether (x, y) lies within the pressed box.
    // Returns the box clicked, or -1.
    int buttonUp(int button, bool inside);
    void cancel();

    int grabbed() const { return grabbed_; }  // the box pressed last, or -1 when every button is up
    void releaseGrab() { grabbed_ = -1; }

private:
    int grabbed_ = -1;
    bool clickArmed_ = false;
    // The last press, for the double click.
    int lastElement_ = -1;
    int lastButton_ = -1;
    double lastX_ = 0;
    double lastY_ = 0;
    double lastTime_ = 0;
    bool lastWasDoubleClick_ = false;
};

}  // namespace kuorina
