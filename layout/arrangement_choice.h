// Which arrangement of the window a screen gets, and at what scale: the
// window at 100 % wherever it fits or a mouse plays, a phone's arrangement
// scaled to the screen elsewhere. Every front end that meets screens of
// many sizes asks here; none decides for itself.
#pragma once

#include <array>

#include "arrangements.h"

namespace kuorina {

// The layout viewport in CSS pixels (what the page lays out in, which an
// on-screen keyboard or a pinch zoom leaves as it is), and whether the
// primary pointer is coarse, a finger.
struct Viewport {
    double width = 0;
    double height = 0;
    bool coarsePointer = false;
};

struct ArrangementChoice {
    Arrangement arrangement = Arrangement::Window;
    double scale = 1;  // CSS pixels per pixel of the arrangement

    friend constexpr bool operator==(const ArrangementChoice&, const ArrangementChoice&) = default;
};

// Below this scale the play area would leave a finger too little (33 px
// for a 44 px target); the page scrolls rather than shrink further.
inline constexpr double SMALLEST_FITTING_SCALE = 0.75;

// When a screen gets a phone's arrangement, as data, so that a page can say
// the same in its media queries before any code has run: the first rule a
// screen meets decides, and a screen that meets none gets the window at
// 100 %. A finger on a screen wider than tall and shorter than the window
// gets the landscape arrangement; a screen narrower than the window the
// portrait one.
struct ScreenRule {
    Arrangement arrangement = Arrangement::Window;
    bool coarsePointer = false;  // only under a finger
    bool widerThanTall = false;  // only on a screen wider than it is tall
    double widthBelow = 0;       // only on a screen narrower than this; 0: any width
    double heightBelow = 0;      // only on a screen shorter than this; 0: any height
};

std::array<ScreenRule, 2> screenRules();

// The arrangement by the rules. A phone's arrangement fills the width and
// keeps the play area on screen: its scale is the smaller of the width's
// and the play area's, but never below SMALLEST_FITTING_SCALE for the
// play area's sake.
ArrangementChoice chooseArrangement(const Viewport& viewport);

// Whether going from `before` to `after` is a finger's on-screen keyboard
// coming up over the page, in the browsers whose keyboard shrinks the layout
// viewport: the same width, less height. While the player types, that keeps
// the arrangement as it is (the page scrolls what is typed into view), so
// that the board does not shrink under the keyboard and grow back after it.
bool isKeyboardResize(const Viewport& before, const Viewport& after);

}  // namespace kuorina
