// The order in which Tab walks the window's elements, the same on every
// front end: the boxes too take the focus in turn, though they show no sign
// of it and ignore keys.
#pragma once

#include <span>
#include <string_view>

#include "element_spec.h"

namespace kuorina {

struct ElementRef {
    std::string_view name;
    int index = NO_INDEX;

    friend constexpr bool operator==(const ElementRef&, const ElementRef&) = default;
};

// Board cell 0, which holds the focus when the window opens, then each cell
// with its answer square, the palette and the swatch, the four buttons and
// three text boxes, the cover picture, and last the grid bars from the back
// of the stack to the front; Tab goes round from the last to the first.
// Labels are not in it: they never take the focus. A front end skips an
// element that is hidden (an answer square while the answers are hidden).
std::span<const ElementRef> focusOrder();

}  // namespace kuorina
