// Makes each font once per DPI: every element of one size, weight and slant
// shares it. The face is chosen once per run.
#include "fonts.h"

#include <algorithm>
#include <array>
#include <string>

#include "design_face.h"
#include "wide_text.h"

namespace kuorina {
namespace {

// Faces that stand in for the design face, asked for in this order where
// the system has no face of its name. First its English name, which a
// system not set up for Japanese may know it by; then the proportional
// Japanese Gothic faces of Windows 10 and 11, closest in glyph widths
// first: MS UI Gothic has the design face's own Latin and kanji with a
// little wider kana; the Yu Gothic and Meiryo UI faces set kana narrower
// than their full-width faces, and Meiryo's Latin is the widest. Last the
// Linux faces that Wine shows by their own names, the Linux window's
// list, so that the program reads right under Wine without a font set up
// for it; Windows has none of them.
constexpr std::array<std::wstring_view, 10> STAND_IN_FACES{
    L"MS PGothic", L"MS UI Gothic", L"Yu Gothic UI", L"Meiryo UI", L"Yu Gothic", L"Meiryo",
    L"Monapo",     L"Ume P Gothic", L"IPAPGothic",   L"Noto Sans CJK JP",
};

int CALLBACK noteProportionalFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM found) {
    // "@" names the same face turned for vertical text.
    if ((font->lfPitchAndFamily & 0x3) == FIXED_PITCH || font->lfFaceName[0] == L'@') return 1;
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// Whether the system has a proportional face of this name with Japanese.
bool hasJapaneseProportionalFace(HDC dc, std::wstring_view face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = SHIFTJIS_CHARSET;
    face.copy(wanted.lfFaceName, std::min(face.size(), std::size(wanted.lfFaceName) - 1));
    bool found = false;
    EnumFontFamiliesExW(dc, &wanted, noteProportionalFace, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

}  // namespace

std::wstring designFaceOfSystem() {
    static const std::wstring face = [] {
        const std::wstring design = wideText(DESIGN_FACE);
        HDC dc = GetDC(nullptr);
        std::wstring chosen = design;
        if (!hasJapaneseProportionalFace(dc, design)) {
            for (std::wstring_view standIn : STAND_IN_FACES) {
                if (hasJapaneseProportionalFace(dc, standIn)) {
                    chosen = standIn;
                    break;
                }
            }
        }
        ReleaseDC(nullptr, dc);
        // With none of them the font mapper chooses, by the pitch, family
        // and character set the fonts ask for.
        return chosen;
    }();
    return face;
}

namespace {

// `pixels` at the window's DPI.
HFONT createDesignFontOfPixels(int pixels, bool bold, bool italic) {
    // A negative height asks for the character height, as a pixel size does.
    return CreateFontW(-pixels, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, FALSE, FALSE, SHIFTJIS_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS,
                       designFaceOfSystem().c_str());
}

HFONT createDesignFont(const FontSpec& font, int dpi) {
    return createDesignFontOfPixels(MulDiv(font.pixelSize, dpi, USER_DEFAULT_SCREEN_DPI), font.bold, font.italic);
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
    for (const MadeFont& made : marks_) DeleteObject(made.font);
}

HFONT WindowFonts::markFont(int pixels) {
    for (const MadeFont& made : marks_) {
        if (made.asked.pixelSize == pixels) return made.font;
    }
    HFONT created = createDesignFontOfPixels(pixels, false, false);
    marks_.push_back({FontSpec{pixels}, created});
    return created;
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
