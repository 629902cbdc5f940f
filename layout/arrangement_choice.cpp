// The rule that picks the window or a phone's arrangement for a screen, and
// its scale.
#include "arrangement_choice.h"

#include <algorithm>

namespace kuorina {
namespace {

// What the browser may ask of the texts, bounded so that a wrong reading
// cannot blow the page up: browsers offer text sizes to 300 % and minimum
// font sizes to 72 px.
constexpr double LARGEST_TEXT_SCALE = 5;
constexpr double LARGEST_MINIMUM_FONT = 72;

// Scales that differ by less are the same on any screen.
constexpr double SAME = 1e-9;

double boundedTextScale(double scale) { return scale > 1 ? std::min(scale, LARGEST_TEXT_SCALE) : 1; }
double boundedMinimumFont(double pixels) { return pixels > 0 ? std::min(pixels, LARGEST_MINIMUM_FONT) : 0; }

// An arrangement as it would stand on a page `width` across.
struct Fitted {
    ArrangementChoice choice;
    bool acrossFits = false;    // nothing to scroll sideways
    bool playOnScreen = false;  // everything the player plays with in view
    double targetPixels = 0;    // its smallest target on the page
    double width = 0;
};

// Across the width, unless the play area would then leave the screen; never
// below the bound.
double fittingScale(const ArrangementSize& size, double width, double height) {
    const double across = width / size.width;
    const double playOnScreen = std::max(height / size.playHeight, SMALLEST_SCALE);
    return std::max(SMALLEST_SCALE, std::min(across, playOnScreen));
}

Fitted fitted(Arrangement arrangement, const Viewport& viewport, double width, double defaultFontPixels) {
    const ArrangementSize size = arrangementSize(arrangement);
    // Larger text is page zoom for the arrangement: fitted to a page that
    // much smaller and drawn that much larger. The window stays at its own
    // size, which larger text makes larger.
    const double zoom = boundedTextScale(viewport.textScale);
    const double fitting =
        arrangement == Arrangement::Window ? 1 : fittingScale(size, width / zoom, viewport.height / zoom);
    const double smallestText = smallestTextPixels(arrangement, defaultFontPixels);
    const double scale = std::max(fitting * zoom, boundedMinimumFont(viewport.minimumFontPixels) / smallestText);
    return {{arrangement, scale},
            size.width * scale <= width + SAME,
            size.playHeight * scale <= viewport.height + SAME,
            smallestTargetPixels(arrangement) * scale,
            size.width * scale};
}

// Whether `a` serves a finger better than `b`: nothing to scroll sideways
// first, then the play area in view, then the larger targets; of two pages
// wider than the screen, the narrower.
bool better(const Fitted& a, const Fitted& b) {
    if (a.acrossFits != b.acrossFits) return a.acrossFits;
    if (!a.acrossFits) return a.width < b.width - SAME;
    if (a.playOnScreen != b.playOnScreen) return a.playOnScreen;
    return a.targetPixels > b.targetPixels + SAME;
}

ArrangementChoice chosenFor(const Viewport& viewport, double width, double defaultFontPixels) {
    if (!viewport.coarsePointer) {
        const Fitted window = fitted(Arrangement::Window, viewport, width, defaultFontPixels);
        return window.acrossFits ? window.choice : fitted(Arrangement::Portrait, viewport, width, defaultFontPixels).choice;
    }
    const Fitted portrait = fitted(Arrangement::Portrait, viewport, width, defaultFontPixels);
    const Fitted landscape = fitted(Arrangement::Landscape, viewport, width, defaultFontPixels);
    return better(landscape, portrait) ? landscape.choice : portrait.choice;
}

}  // namespace

ArrangementChoice chooseArrangement(const Viewport& viewport, double defaultFontPixels) {
    // A page not laid out yet has nothing to fit.
    if (!(viewport.width > 0 && viewport.height > 0)) return {};
    const ArrangementChoice choice = chosenFor(viewport, viewport.width, defaultFontPixels);
    // A page taller than the screen scrolls, and a classic scrollbar takes
    // its width from the page: fitted again to what is left.
    const double height = arrangementSize(choice.arrangement).height * choice.scale;
    if (viewport.scrollbarWidth > 0 && height > viewport.height) {
        return chosenFor(viewport, viewport.width - viewport.scrollbarWidth, defaultFontPixels);
    }
    return choice;
}

std::array<ScreenRule, 3> screenRules() {
    const ArrangementSize portrait = arrangementSize(Arrangement::Portrait);
    const ArrangementSize landscape = arrangementSize(Arrangement::Landscape);
    // A finger gets the landscape arrangement where it fits across at the
    // bound with its play area on screen, and its targets, fitted across,
    // come out larger than the portrait's fitted to its play area's height.
    const double aspect = (landscape.width / smallestTargetPixels(Arrangement::Landscape)) /
                          (portrait.playHeight / smallestTargetPixels(Arrangement::Portrait));
    return {{
        {Arrangement::Landscape, true, 0, landscape.width * SMALLEST_SCALE, landscape.playHeight * SMALLEST_SCALE, aspect},
        {Arrangement::Portrait, true, 0, 0, 0, 0},
        {Arrangement::Portrait, false, arrangementSize(Arrangement::Window).width, 0, 0, 0},
    }};
}

bool isKeyboardResize(const Viewport& before, const Viewport& after) {
    return after.coarsePointer && before.coarsePointer && after.width == before.width && after.height < before.height;
}

}  // namespace kuorina
