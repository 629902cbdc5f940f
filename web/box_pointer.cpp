// A box's press and click, from the pointer's buttons.
#include "box_pointer.h"

#include <cmath>

namespace kuorina {

bool BoxPointer::buttonDown(int element, int button, double x, double y, double timeMs, PointerKind kind) {
    const bool doubleClick = kind != PointerKind::Touch && !lastWasDoubleClick_ && element == lastElement_ &&
                             button == lastButton_ && timeMs - lastTime_ <= DOUBLE_CLICK_MS &&
                             std::fabs(x - lastX_) <= DOUBLE_CLICK_DISTANCE &&
                             std::fabs(y - lastY_) <= DOUBLE_CLICK_DISTANCE;
    lastElement_ = element;
    lastButton_ = button;
    lastX_ = x;
    lastY_ = y;
    lastTime_ = timeMs;
    lastWasDoubleClick_ = doubleClick;
    grabbed_ = element;
    if (doubleClick) {
        // The window has no double-click action, and a quick second click
        // on a cell must not count as another miss.
        clickArmed_ = false;
        return false;
    }
    clickArmed_ = button == PRIMARY_BUTTON;
    return true;
}

int BoxPointer::buttonUp(int button, bool inside) {
    const bool click = clickArmed_ && button == PRIMARY_BUTTON && inside;
    clickArmed_ = false;
    return click ? grabbed_ : -1;
}

void BoxPointer::cancel() {
    clickArmed_ = false;
    grabbed_ = -1;
}

}  // namespace kuorina
