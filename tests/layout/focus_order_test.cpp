// The shared focus order against the element table: every element that can
// take the focus is in it once, in the order the window description gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "focus_order.h"
#include "window_layout.h"

namespace kuorina {
namespace {

TEST(FocusOrder, HoldsEveryElementButTheLabelsOnce) {
    const auto order = focusOrder();
    for (const ElementSpec& element : windowElements()) {
        const ElementRef ref{element.name, element.index};
        const auto count = std::ranges::count(order, ref);
        EXPECT_EQ(count, element.kind == ElementKind::Label ? 0 : 1) << element.name << " " << element.index;
    }
    EXPECT_EQ(order.size(), windowElements().size() - 13);  // all but the 13 labels
}

TEST(FocusOrder, StartsOnTheBoardAndReachesTheControlsInTheirOrder) {
    const auto order = focusOrder();
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], (ElementRef{BOARD_CELL, 0}));
    EXPECT_EQ(order[1], (ElementRef{ANSWER_SQUARE, 0}));
    EXPECT_EQ(order[2], (ElementRef{BOARD_CELL, 1}));

    std::vector<std::string_view> reacting;
    for (const ElementRef& ref : order) {
        const ElementKind kind = findElement(ref.name, ref.index)->kind;
        if (kind == ElementKind::Button || kind == ElementKind::TextBox) reacting.push_back(ref.name);
    }
    EXPECT_EQ(reacting, (std::vector<std::string_view>{SET_PUZZLE_BUTTON, ANSWER_BUTTON, STEP_UP_BUTTON,
                                                       STEP_DOWN_BUTTON, NUMBER_BOX, MISS_BOX, TIME_BOX}));
    // The bars come last, the back of the stack first: the top frame bar.
    EXPECT_EQ(order.back(), (ElementRef{"Picture12", 5}));
    const auto cover = std::ranges::find(order, ElementRef{COVER_PICTURE});
    ASSERT_NE(cover, order.end());
    EXPECT_EQ(*(cover + 1), (ElementRef{"Picture5", 0}));
}

}  // namespace
}  // namespace kuorina
