// The page's colours and faces.
#include "page_style.h"

#include <cstdint>

#include "design_face.h"

namespace kuorina {

std::string cssColour(ColourValue colour) {
    // Qt's Fusion palette on Linux: the window white, its face light grey.
    if (colour == SYSTEM_WINDOW_BACKGROUND) return "#ffffff";
    if (colour == SYSTEM_WINDOW_TEXT) return "#000000";
    if (colour == SYSTEM_BUTTON_FACE) return "#efefef";
    if (colour == SYSTEM_BUTTON_TEXT) return "#000000";
    constexpr char HEX[] = "0123456789abcdef";
    std::string text = "#";
    for (int channel : {colour.red(), colour.green(), colour.blue()}) {
        text += HEX[channel >> 4];
        text += HEX[channel & 0xF];
    }
    return text;
}

ColourValue shownColourValue(ColourValue colour) {
    // Read back from the "#rrggbb" the page writes, system colours included.
    const std::string css = cssColour(colour);
    std::uint32_t value = 0;
    for (std::size_t digit = 1; digit < css.size(); ++digit) {
        const char c = css[digit];
        value = value * 16 + static_cast<std::uint32_t>(c <= '9' ? c - '0' : c - 'a' + 10);
    }
    // From 0xRRGGBB to the game's 0x00BBGGRR.
    return ColourValue{((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF)};
}

std::string fontFamilies() {
    // Monapo, which the web font is made from, follows the design face's
    // glyph widths; the wider faces come after it.
    return "\"Kuorina Gothic\", \"" + std::string(DESIGN_FACE) +
           "\", \"MS PGothic\", Monapo, \"Ume P Gothic\", IPAPGothic, \"Noto Sans CJK JP\", sans-serif";
}

int fontPixels(const FontSpec& font) { return font.pixelSize == 0 ? 12 : font.pixelSize; }

}  // namespace kuorina
