// The window's elements arranged for small touch screens. Each arrangement
// gives every element of the window's table a box and a text size, and
// nothing else: names, kinds, colours, texts, stacking order, parents and
// every behaviour stay the table's. The window itself is one arrangement,
// at its table's places.
#pragma once

#include <array>
#include <string_view>

#include "element_spec.h"
#include "window_layout.h"

namespace kuorina {

enum class Arrangement {
    Window,     // the window's table at 100 %
    Portrait,   // the board across a narrow screen, the controls under it, the texts below
    Landscape,  // the board at a short screen's height, the controls beside it, the texts below
};

// An element's box and text in an arrangement, in CSS pixels at the
// arrangement's own size (the window: its table's pixels). Like the table,
// it places an answer square within its cell's interior and every other
// element within the window.
struct Placement {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double fontPixels = 0;  // 0: the element's own font
    double lineHeight = 0;  // 0: the face's own spacing; else each line's height, which centres one line in a box as tall
};

struct ArrangementSize {
    double width = 0;
    double height = 0;      // all of it, the texts included
    double playHeight = 0;  // the top part, which holds everything the player plays with
    double pictureScale = 1;  // the picture's pixels to CSS pixels
};

ArrangementSize arrangementSize(Arrangement arrangement);

// While the player types a puzzle's number on a phone, these stay in view
// above the on-screen keyboard; each phone arrangement puts them in one row.
inline constexpr std::array<std::string_view, 2> IN_VIEW_WHILE_TYPING{SET_PUZZLE_BUTTON, NUMBER_BOX};

// `element` is one of windowElements().
Placement placementIn(Arrangement arrangement, const ElementSpec& element);

// Whether a player plays with the element by pointing at it: a board cell,
// a palette box or the swatch, a push button, the number box.
bool isPlayTarget(const ElementSpec& element);

// The arrangement's smallest target at its own size: the shorter side of
// its smallest play target.
double smallestTargetPixels(Arrangement arrangement);

// The arrangement's smallest text at its own size; an element in the
// toolkit's default font (the window's push buttons) counts at
// `defaultFontPixels`, the size its front end draws that font at.
double smallestTextPixels(Arrangement arrangement, double defaultFontPixels);

}  // namespace kuorina
