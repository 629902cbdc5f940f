// Makes each font once per DPI: every element of one size, weight and slant
// shares it.
#include "fonts.h"

#include "design_face.h"
#include "wide_text.h"

namespace kuorina {
namespace {

HFONT createDesignFont(const FontSpec& font, int dpi) {
    static const std::wstring face = wideText(DESIGN_FACE);
    // A negative height asks for the character height, as a pixel size does.
    return CreateFontW(-MulDiv(font.pixelSize, dpi, USER_DEFAULT_SCREEN_DPI), 0, 0, 0,
                       font.bold ? FW_BOLD : FW_NORMAL, font.italic, FALSE, FALSE, SHIFTJIS_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       face.c_str());
}

HFONT createMessageFont(int dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi))) {
        return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

bool sameFont(const FontSpec& a, const FontSpec& b) {
    return a.pixelSize == b.pixelSize && a.bold == b.bold && a.italic == b.italic;
}

}  // namespace

WindowFonts::WindowFonts(int dpi) : dpi_(dpi) {}

WindowFonts::~WindowFonts() {
    for (const MadeFont& made : made_) DeleteObject(made.font);  // a stock font ignores it
}

HFONT WindowFonts::fontFor(const FontSpec& font) {
    for (const MadeFont& made : made_) {
        if (sameFont(made.asked, font)) return made.font;
    }
    HFONT created = font.pixelSize == 0 ? createMessageFont(dpi_) : createDesignFont(font, dpi_);
    made_.push_back({font, created});
    return created;
}

}  // namespace kuorina
