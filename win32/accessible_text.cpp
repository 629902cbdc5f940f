// Joins the shared accessible names with the shown colour's name.
#include "accessible_text.h"

#include "accessible_names.h"
#include "puzzle_game.h"
#include "wide_text.h"
#include "window_layout.h"

namespace kuorina {
namespace {

// The colour a box shows, for the boxes whose colour changes during play.
std::string shownColourName(const ElementSpec& box, ColourValue shown) {
    if (box.name == BOARD_CELL) return cellColourDescription(shown);
    if (box.name == PALETTE_BOX && box.index == SWATCH_SLOT) return swatchColourDescription(shown);
    return {};
}

}  // namespace

std::wstring boxWindowText(const ElementSpec& box, ColourValue shown) {
    const auto description = accessibleDescriptionOf(box);
    std::string text = description ? description->name : std::string();
    // The legend's colours before the first puzzle have no name.
    const std::string colour = shownColourName(box, shown);
    if (!colour.empty()) text += "\u3000" + colour;
    return wideText(text);
}

}  // namespace kuorina
