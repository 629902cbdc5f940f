// The order in which a screen reader reads the window's elements, the same
// on every front end: the Tab order, with each label where a reader meets it.
#pragma once

#include <span>

#include "focus_order.h"

namespace kuorina {

// Every element once: the game's title first, then the focus order with
// each label beside the element it tells of (the palette's and the swatch's
// captions before them, "第　　　　問" before the number box, the miss
// counter's caption before it and the status message after it, "時間" before
// the time box), and the window's lower texts after the cover picture, top
// to bottom, before the grid bars. Hidden answer squares keep their places.
std::span<const ElementRef> readingOrder();

}  // namespace kuorina
