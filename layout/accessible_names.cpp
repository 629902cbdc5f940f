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

std::string cellColourDescription(ColourValue colour) {
    return colour == EMPTY_COLOUR ? "空き" : std::string(colourName(colour));
}

std::string swatchColourDescription(ColourValue colour) {
    const std::string_view name = colourName(colour);
    return name.empty() ? "未選択" : std::string(name);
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
    for (const NamedElement& named : NAMED_ELEMENTS) {
        if (element.name == named.element) return AccessibleDescription{std::string(named.name), named.role};
    }
    if (element.kind == ElementKind::Box) return AccessibleDescription{{}, AccessibleRole::Separator};
    return std::nullopt;
}

}  // namespace kuorina
