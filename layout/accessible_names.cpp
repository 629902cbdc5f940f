// The Japanese names of the window's elements for screen readers.
#include "accessible_names.h"

#include <array>

#include "board.h"
#include "palette.h"
#include "puzzle_game.h"
#include "window_layout.h"

namespace kuorina {
namespace {

// Elements with one name of their own. The step buttons' arrows say nothing
// when read aloud, so they are named for what they do.
struct NamedElement {
    std::string_view element;
    std::string_view name;
    AccessibleRole role;
};

constexpr std::array<NamedElement, 8> NAMED_ELEMENTS{{
    {COVER_PICTURE, "パズル集の表紙", AccessibleRole::Graphic},
    {NUMBER_BOX, "問題番号", AccessibleRole::EditableText},
    {MISS_BOX, "お手つき回数", AccessibleRole::EditableText},
    {TIME_BOX, "時間", AccessibleRole::EditableText},
    {SET_PUZZLE_BUTTON, "問題セット", AccessibleRole::PushButton},
    {ANSWER_BUTTON, "解答を見る", AccessibleRole::PushButton},
    {STEP_UP_BUTTON, "問題番号を増やす", AccessibleRole::PushButton},
    {STEP_DOWN_BUTTON, "問題番号を減らす", AccessibleRole::PushButton},
}};

// By palette slot.
constexpr std::array<std::string_view, PALETTE_SIZE> COLOUR_NAMES{"赤", "青", "黄", "緑", "水色"};

// The grid bars by array: what each group of lines draws on the board.
constexpr std::array<NamedElement, 8> BAR_NAMES{{
    {"Picture5", "盤の外枠", AccessibleRole::Separator},
    {"Picture6", "盤の外枠", AccessibleRole::Separator},
    {"Picture7", "中央の＋の枠", AccessibleRole::Separator},
    {"Picture8", "中央の＋の枠", AccessibleRole::Separator},
    {"Picture9", "盤の区切り線", AccessibleRole::Separator},
    {"Picture10", "盤の区切り線", AccessibleRole::Separator},
    {"Picture12", "盤の区切り線", AccessibleRole::Separator},
    {"Picture14", "盤の区切り線", AccessibleRole::Separator},
}};

// The legend's colours, which the cells and answer squares show until the
// first puzzle: a player hears what each marks, not a name for its shade.
struct LegendColour {
    ColourValue colour;
    std::string_view description;
};

constexpr std::array<LegendColour, 4> LEGEND_COLOURS{{
    {DIAGONAL_CELL_COLOUR, "対角線の色"},
    {PLUS_CELL_COLOUR, "中央の＋の色"},
    {DIAGONAL_ANSWER_COLOUR, "対角線の色"},
    {PLUS_ANSWER_COLOUR, "中央の＋の色"},
}};

// A palette colour's name, or what a legend colour marks; empty for any other.
std::string namedColour(ColourValue colour) {
    if (const std::string_view name = colourName(colour); !name.empty()) return std::string(name);
    for (const LegendColour& legend : LEGEND_COLOURS) {
        if (legend.colour == colour) return std::string(legend.description);
    }
    return {};
}

}  // namespace

std::string cellName(int cell) {
    return std::to_string(rowOf(cell) + 1) + "行" + std::to_string(columnOf(cell) + 1) + "列のマス";
}

std::string_view colourName(ColourValue colour) {
    for (std::size_t slot = 0; slot < PALETTE.size(); ++slot) {
        if (PALETTE[slot] == colour) return COLOUR_NAMES[slot];
    }
    return {};
}

std::string cellColourDescription(ColourValue colour) { return colour == EMPTY_COLOUR ? "空き" : namedColour(colour); }

std::string swatchColourDescription(ColourValue colour) {
    const std::string_view name = colourName(colour);
    return name.empty() ? "未選択" : std::string(name);
}

std::string shownColourDescription(const ElementSpec& box, ColourValue shown) {
    if (box.name == BOARD_CELL) return cellColourDescription(shown);
    if (box.name == ANSWER_SQUARE) return namedColour(shown);
    if (box.name == PALETTE_BOX && box.index == SWATCH_SLOT) return swatchColourDescription(shown);
    return {};
}

std::optional<AccessibleDescription> accessibleDescriptionOf(const ElementSpec& element) {
    if (element.name == BOARD_CELL) return AccessibleDescription{cellName(element.index), AccessibleRole::Cell};
    if (element.name == ANSWER_SQUARE) {
        return AccessibleDescription{cellName(element.index) + "の解答", AccessibleRole::Graphic};
    }
    if (element.name == PALETTE_BOX) {
        if (element.index == SWATCH_SLOT) return AccessibleDescription{"選択色", AccessibleRole::Button};
        return AccessibleDescription{"使用する色：" + std::string(colourName(element.background)),
                                     AccessibleRole::Button};
    }
    if (element.name == STATUS_LABEL) return AccessibleDescription{{}, AccessibleRole::Status};
    for (const auto& table : {NAMED_ELEMENTS, BAR_NAMES}) {
        for (const NamedElement& named : table) {
            if (element.name == named.element) return AccessibleDescription{std::string(named.name), named.role};
        }
    }
    return std::nullopt;
}

bool offersClickAction(const ElementSpec& element) {
    return element.name == BOARD_CELL || element.name == PALETTE_BOX;
}

const ElementSpec* accessibleClickTarget(const ElementSpec& element) {
    if (offersClickAction(element)) return &element;
    if (element.name == ANSWER_SQUARE) return findElement(BOARD_CELL, element.index);
    return nullptr;
}

}  // namespace kuorina
