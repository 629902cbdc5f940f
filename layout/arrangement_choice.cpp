// The rule that picks the window or a phone's arrangement for a screen.
#include "arrangement_choice.h"

#include <algorithm>

namespace kuorina {

ArrangementChoice chooseArrangement(const Viewport& viewport) {
    // A page not laid out yet has nothing to fit.
    if (!(viewport.width > 0 && viewport.height > 0)) return {};
    const ArrangementSize window = arrangementSize(Arrangement::Window);
    Arrangement arrangement = Arrangement::Window;
    if (viewport.coarsePointer && viewport.width > viewport.height && viewport.height < window.height) {
        arrangement = Arrangement::Landscape;
    } else if (viewport.width < window.width) {
        arrangement = Arrangement::Portrait;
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
