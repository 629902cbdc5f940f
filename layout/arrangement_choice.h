// Which arrangement of the window a screen gets, and at what scale: the
// window at 100 % wherever it fits or a mouse plays, a phone's arrangement
// scaled to the screen elsewhere. Every front end that meets screens of
// many sizes asks here; none decides for itself.
#pragma once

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

// A finger on a screen wider than tall and shorter than the window gets the
// landscape arrangement; a screen narrower than the window the portrait one;
// any other the window at 100 %. A phone's arrangement fills the width and
// keeps the play area on screen.
ArrangementChoice chooseArrangement(const Viewport& viewport);

// Whether going from `before` to `after` is a finger's on-screen keyboard
// coming up over the page, in the browsers whose keyboard shrinks the layout
// viewport: the same width, less height. While the player types, that keeps
// the arrangement as it is (the page scrolls what is typed into view), so
// that the board does not shrink under the keyboard and grow back after it.
bool isKeyboardResize(const Viewport& before, const Viewport& after);

}  // namespace kuorina
