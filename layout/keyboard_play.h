// Play by keyboard, with keyboard play switched on (player_aids.h): the
// arrows move the focus among the board's cells and along the palette, the
// keys 1 to 5 choose a palette colour, and Space and Enter press and release
// the focused box as a click does. Tab keeps the window's own order, and
// with keyboard play off the boxes ignore keys, as designed.
#pragma once

#include <optional>
#include <string_view>

#include "element_spec.h"
#include "focus_order.h"

namespace kuorina {

enum class Arrow { Left, Right, Up, Down };

// Where an arrow takes the focus: from a board cell, or from its answer
// square, to the next cell that way, by row and column; from a palette box
// or the swatch along the palette, the swatch at its right end. None at an
// edge, where the focus stays, and none from any other element, where the
// arrow keeps what it does there without keyboard play (a text box's caret).
std::optional<ElementRef> arrowTarget(const ElementRef& focused, Arrow arrow);

// The arrow a key names, by its name as a browser gives it ("ArrowLeft") or
// as Qt and Windows spell it ("Left"); none for any other key.
std::optional<Arrow> arrowOfKey(std::string_view key);

// The palette slot a key chooses, "1" to "5" naming slots 0 to 4 (the
// digits of the main keys and of the number pad alike); none for any other.
std::optional<int> paletteSlotOfKey(std::string_view key);

// Whether a palette colour key chooses its colour while `focused` holds the
// focus: anywhere in the window but in a text box, which keeps its digits.
bool choosesColourByKey(const ElementSpec& focused);

// Whether Space and Enter press and release `focused`, exactly as the
// primary button's press and release over it would: a board cell, an answer
// square (which takes the click and does nothing with it, as designed), a
// palette box or the swatch. The buttons take the keys as push buttons do.
bool pressedByKeys(const ElementSpec& focused);

}  // namespace kuorina
