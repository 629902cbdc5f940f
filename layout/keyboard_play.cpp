// The keys of keyboard play, and where the arrows take the focus.
#include "keyboard_play.h"

#include <algorithm>
#include <array>

#include "board.h"
#include "window_layout.h"

namespace kuorina {
namespace {

struct NamedArrow {
    std::string_view key;
    Arrow arrow;
};

constexpr std::array<NamedArrow, 8> ARROW_KEYS{{
    {"ArrowLeft", Arrow::Left},
    {"ArrowRight", Arrow::Right},
    {"ArrowUp", Arrow::Up},
    {"ArrowDown", Arrow::Down},
    {"Left", Arrow::Left},
    {"Right", Arrow::Right},
    {"Up", Arrow::Up},
    {"Down", Arrow::Down},
}};

std::optional<ElementRef> nextCell(int cell, Arrow arrow) {
    int row = rowOf(cell);
    int column = columnOf(cell);
    switch (arrow) {
        case Arrow::Left: --column; break;
        case Arrow::Right: ++column; break;
        case Arrow::Up: --row; break;
        case Arrow::Down: ++row; break;
    }
    if (row < 0 || row >= BOARD_SIDE || column < 0 || column >= BOARD_SIDE) return std::nullopt;
    return ElementRef{BOARD_CELL, cellAt(row, column)};
}

std::optional<ElementRef> nextPaletteBox(int slot, Arrow arrow) {
    // Left to right as the window shows them: the five colours, then the swatch.
    const auto at = std::find(PALETTE_BOX_SLOTS.begin(), PALETTE_BOX_SLOTS.end(), slot);
    if (at == PALETTE_BOX_SLOTS.end()) return std::nullopt;
    if (arrow == Arrow::Left && at != PALETTE_BOX_SLOTS.begin()) return ElementRef{PALETTE_BOX, *(at - 1)};
    if (arrow == Arrow::Right && at + 1 != PALETTE_BOX_SLOTS.end()) return ElementRef{PALETTE_BOX, *(at + 1)};
    return std::nullopt;
}

}  // namespace

std::optional<ElementRef> arrowTarget(const ElementRef& focused, Arrow arrow) {
    if ((focused.name == BOARD_CELL || focused.name == ANSWER_SQUARE) && isCellIndex(focused.index)) {
        return nextCell(focused.index, arrow);
    }
    if (focused.name == PALETTE_BOX) return nextPaletteBox(focused.index, arrow);
    return std::nullopt;
}

std::optional<Arrow> arrowOfKey(std::string_view key) {
    for (const NamedArrow& named : ARROW_KEYS) {
        if (named.key == key) return named.arrow;
    }
    return std::nullopt;
}

std::optional<int> paletteSlotOfKey(std::string_view key) {
    if (key.size() != 1 || key[0] < '1' || key[0] > '5') return std::nullopt;
    return key[0] - '1';
}

bool choosesColourByKey(const ElementSpec& focused) { return focused.kind != ElementKind::TextBox; }

bool pressedByKeys(const ElementSpec& focused) {
    return focused.name == BOARD_CELL || focused.name == ANSWER_SQUARE || focused.name == PALETTE_BOX;
}

}  // namespace kuorina
