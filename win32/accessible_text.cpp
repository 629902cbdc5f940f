// Joins the shared accessible names with the shown colour's name.
#include "accessible_text.h"

#include "accessible_names.h"
#include "puzzle_game.h"
#include "wide_text.h"
#include "window_layout.h"

namespace kuorina {

std::wstring boxWindowText(const ElementSpec& box, ColourValue shown) {
    const auto description = accessibleDescriptionOf(box);
    std::string text = description ? description->name : std::string();
    // The legend's colours before the first puzzle have no name.
    const std::string colour = shownColourDescription(box, shown);
    if (!colour.empty()) text += "\u3000" + colour;
    return wideText(text);
}

}  // namespace kuorina
