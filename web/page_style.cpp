// The page's colours and faces.
#include "page_style.h"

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

std::string fontFamilies() {
    // Monapo, which the web font is made from, follows the design face's
    // glyph widths; the wider faces come after it.
    return "\"Kuorina Gothic\", \"" + std::string(DESIGN_FACE) +
           "\", \"MS PGothic\", Monapo, \"Ume P Gothic\", IPAPGothic, \"Noto Sans CJK JP\", sans-serif";
}

int fontPixels(const FontSpec& font) { return font.pixelSize == 0 ? 12 : font.pixelSize; }

}  // namespace kuorina
