// Which arrangement of the window a screen gets, and at what scale: the
// window at 100 % wherever it fits and a mouse plays, a phone's arrangement
// scaled to the screen under a finger and wherever the window does not fit.
// Every front end that meets screens of many sizes asks here; none decides
// for itself.
#pragma once

#include <array>

#include "arrangements.h"

namespace kuorina {

// The layout viewport in CSS pixels (what the page lays out in, which an
// on-screen keyboard or a pinch zoom leaves as it is), whether the primary
// pointer is coarse, a finger, and what the browser does to the page's width
// and its texts.
struct Viewport {
    double width = 0;   // without any scrollbar
    double height = 0;
    bool coarsePointer = false;
    // A classic vertical scrollbar's width, which the page loses where it
    // scrolls; 0 where scrollbars overlay the page, as on phones.
    double scrollbarWidth = 0;
    // The browser's text size against its standard 16 px: its font-size
    // setting, a text-only zoom, the system's text scale.
    double textScale = 1;
    // The smallest text the browser draws (its minimum font size); 0 for none.
    double minimumFontPixels = 0;
};

struct ArrangementChoice {
    Arrangement arrangement = Arrangement::Window;
    double scale = 1;  // CSS pixels per pixel of the arrangement

    friend constexpr bool operator==(const ArrangementChoice&, const ArrangementChoice&) = default;
};

// The scale rule's bound: below three quarters a phone's arrangement would
// leave a finger too little (33 px for a 44 px target). A screen that small,
// or a page zoomed that far, scrolls instead: sideways too where even the
// portrait arrangement at this scale is wider than the page (270 px).
inline constexpr double SMALLEST_SCALE = 0.75;

// A mouse gets the window at 100 % wherever it fits across, and the portrait
// arrangement elsewhere. A finger gets whichever phone arrangement shows it
// the larger targets with the play area on screen and nothing to scroll
// sideways: on a phone its shape decides, on a tablet too, scaled up to use
// the screen. A phone's arrangement fills the width and keeps the play area
// on screen, never below SMALLEST_SCALE. Larger text makes the whole
// arrangement larger, as page zoom does: fitted to a page that much
// smaller, and drawn that much larger; and never so small that a text would
// be drawn under the browser's minimum font size. Where the page scrolls,
// a classic scrollbar takes its width first. `defaultFontPixels` is the
// size the front end draws the toolkit's default font at.
ArrangementChoice chooseArrangement(const Viewport& viewport, double defaultFontPixels);

// The same choice where the browser's text is at its standard size and
// its scrollbars lie over the page (a phone's), as conditions a page's
// media queries can state before any code of the game has run: the first
// rule a screen meets decides, and a screen that meets none gets the window
// at 100 %. The scale is then the rule's of chooseArrangement: the
// arrangement fitted across, and to the play area, never below
// SMALLEST_SCALE. A page whose text or scrollbars differ may take another
// arrangement once the game runs.
struct ScreenRule {
    Arrangement arrangement = Arrangement::Window;
    bool coarsePointer = false;  // only under a finger
    double widthBelow = 0;       // only on a screen narrower than this; 0: any width
    double minWidth = 0;         // only on a screen at least this wide
    double minHeight = 0;        // only on a screen at least this tall
    double aspectAbove = 0;      // only on a screen whose width over its height is more than this; 0: any
};

std::array<ScreenRule, 3> screenRules();

// Whether going from `before` to `after` is a finger's on-screen keyboard
// coming up over the page, in the browsers whose keyboard shrinks the layout
// viewport: the same width, less height. While the player types, that keeps
// the arrangement as it is (the page scrolls what is typed into view), so
// that the board does not shrink under the keyboard and grow back after it.
bool isKeyboardResize(const Viewport& before, const Viewport& after);

}  // namespace kuorina
