// The rule that picks the window or a phone's arrangement for a screen.
#include "arrangement_choice.h"

#include <algorithm>

namespace kuorina {
namespace {

bool meetsRule(const ScreenRule& rule, const Viewport& viewport) {
    return (!rule.coarsePointer || viewport.coarsePointer) && (!rule.widerThanTall || viewport.width > viewport.height) &&
           (rule.widthBelow == 0 || viewport.width < rule.widthBelow) &&
           (rule.heightBelow == 0 || viewport.height < rule.heightBelow);
}

}  // namespace

std::array<ScreenRule, 2> screenRules() {
    const ArrangementSize window = arrangementSize(Arrangement::Window);
    return {{
        {Arrangement::Landscape, true, true, 0, window.height},
        {Arrangement::Portrait, false, false, window.width, 0},
    }};
}

ArrangementChoice chooseArrangement(const Viewport& viewport) {
    // A page not laid out yet has nothing to fit.
    if (!(viewport.width > 0 && viewport.height > 0)) return {};
    Arrangement arrangement = Arrangement::Window;
    for (const ScreenRule& rule : screenRules()) {
        if (meetsRule(rule, viewport)) {
            arrangement = rule.arrangement;
            break;
        }
    }
    if (arrangement == Arrangement::Window) return {};
    const ArrangementSize size = arrangementSize(arrangement);
    const double acrossWidth = viewport.width / size.width;
    const double playOnScreen = viewport.height / size.playHeight;
    return {arrangement, std::min(acrossWidth, std::max(playOnScreen, SMALLEST_FITTING_SCALE))};
}

bool isKeyboardResize(const Viewport& before, const Viewport& after) {
    return after.coarsePointer && before.coarsePointer && after.width == before.width && after.height < before.height;
}

}  // namespace kuorina
