// A press and click of the window's elements, from the pointer's buttons.
#include "box_pointer.h"

#include <cmath>

namespace kuorina {

bool BoxPointer::isDoubleClick(int element, int button, double x, double y, double timeMs, PointerKind kind) const {
    return kind != PointerKind::Touch && last_.canStartDoubleClick && element == last_.element &&
           button == last_.button && timeMs - last_.timeMs <= DOUBLE_CLICK_MS &&
           std::fabs(x - last_.x) <= DOUBLE_CLICK_WIDTH / 2 && std::fabs(y - last_.y) <= DOUBLE_CLICK_HEIGHT / 2;
}

bool BoxPointer::buttonDown(int element, PressTarget target, int button, double x, double y, double timeMs,
                            PointerKind kind) {
    const bool doubleClick = isDoubleClick(element, button, x, y, timeMs, kind);
    // A double click's second press starts no new one, and a finger makes none.
    last_ = {element, button, x, y, timeMs, !doubleClick && kind != PointerKind::Touch};
    // A press on another element than the one held starts afresh (while a
    // button is held, the page's capture brings every press to that element).
    if (grabbed_ != element) clickArmed_ = false;
    grabbed_ = element;
    switch (target) {
        case PressTarget::Box:
            if (doubleClick) {
                // The window has no double-click action, and a quick second
                // click on a cell must not count as another miss.
                clickArmed_ = false;
                return false;
            }
            clickArmed_ = button == PRIMARY_BUTTON;
            return true;
        case PressTarget::PushButton:
            // A push button heeds its primary button alone: another one
            // going down and up meanwhile leaves its click to come.
            if (button == PRIMARY_BUTTON) clickArmed_ = true;
            return false;
        case PressTarget::Other: break;
    }
    clickArmed_ = false;
    return false;
}

int BoxPointer::buttonUp(int button, bool inside) {
    if (button != PRIMARY_BUTTON) return -1;
    const bool click = clickArmed_ && inside;
    clickArmed_ = false;
    return click ? grabbed_ : -1;
}

void BoxPointer::cancel() {
    clickArmed_ = false;
    grabbed_ = -1;
}

}  // namespace kuorina
