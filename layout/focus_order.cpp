// The focus order, built once from the element table.
#include "focus_order.h"

#include <array>

#include "board.h"
#include "window_layout.h"

namespace kuorina {
namespace {

// Between the palette and the cover picture, in this order.
constexpr std::array<std::string_view, 7> REACTING_ELEMENTS{SET_PUZZLE_BUTTON, ANSWER_BUTTON, STEP_UP_BUTTON,
                                                            STEP_DOWN_BUTTON,  NUMBER_BOX,    MISS_BOX,
                                                            TIME_BOX};

bool isGridBar(const ElementSpec& element) {
    return element.kind == ElementKind::Box && element.name != BOARD_CELL && element.name != ANSWER_SQUARE &&
           element.name != PALETTE_BOX;
}

constexpr std::size_t BAR_COUNT = 36;
constexpr std::size_t FOCUS_COUNT =
    2 * CELL_COUNT + PALETTE_BOX_SLOTS.size() + REACTING_ELEMENTS.size() + 1 + BAR_COUNT;

std::array<ElementRef, FOCUS_COUNT> buildFocusOrder() {
    std::array<ElementRef, FOCUS_COUNT> order{};
    std::size_t n = 0;
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        order[n++] = {BOARD_CELL, cell};
        order[n++] = {ANSWER_SQUARE, cell};
    }
    for (int slot : PALETTE_BOX_SLOTS) order[n++] = {PALETTE_BOX, slot};
    for (std::string_view name : REACTING_ELEMENTS) order[n++] = {name};
    order[n++] = {COVER_PICTURE};
    const auto elements = windowElements();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (isGridBar(*it) && n < FOCUS_COUNT) order[n++] = {it->name, it->index};
    }
    return order;
}

}  // namespace

std::span<const ElementRef> focusOrder() {
    static const std::array<ElementRef, FOCUS_COUNT> order = buildFocusOrder();
    return order;
}

}  // namespace kuorina
