// The window's faces where the system lacks the design face: run in a Wine
// prefix that has no face of its name (scripts/wine-prefix.sh
// without-design-face). Every text must still come out in a proportional
// Japanese Gothic face that has all its glyphs.
#include <string>

#include "design_face.h"
#include "fonts.h"
#include "window_layout.h"
#include "window_test_support.h"

using namespace kuorina;
using namespace kuorina::testing;

namespace {

bool hasText(const ElementSpec& element) {
    return element.kind == ElementKind::Label || element.kind == ElementKind::TextBox ||
           element.kind == ElementKind::Button;
}

using WindowFontTest = WindowTest;

TEST_F(WindowFontTest, AProportionalJapaneseGothicStandsInForAMissingDesignFace) {
    ASSERT_NE(designFaceOfSystem(), wideText(DESIGN_FACE)) << "this prefix has the design face";
    for (const ElementSpec& laidOut : windowElements()) {
        if (!hasText(laidOut) || laidOut.text.empty()) continue;
        SCOPED_TRACE(std::string(laidOut.name));
        HWND shown = element(laidOut.name, laidOut.index);
        HDC dc = GetDC(shown);
        const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(shown, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        wchar_t face[LF_FACESIZE]{};
        GetTextFaceW(dc, LF_FACESIZE, face);
        SCOPED_TRACE(utf8Text(face));
        // The bit set means a variable pitch.
        EXPECT_TRUE(metrics.tmPitchAndFamily & TMPF_FIXED_PITCH);
        EXPECT_NE(metrics.tmPitchAndFamily & 0xF0, FF_ROMAN);
        EXPECT_EQ(std::wstring(face).find(L"Mincho"), std::wstring::npos);
        EXPECT_EQ(std::wstring(face).find(L"明朝"), std::wstring::npos);
        const std::wstring text = wideText(laidOut.text);
        std::wstring glyphs(text.size(), L'\0');
        GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), reinterpret_cast<WORD*>(glyphs.data()),
                         GGI_MARK_NONEXISTING_GLYPHS);
        for (std::size_t i = 0; i < text.size(); ++i) {
            EXPECT_NE(static_cast<WORD>(glyphs[i]), 0xFFFF) << "no glyph for U+" << std::hex << int(text[i]);
        }
        if (laidOut.name == "Label4") {
            // A face close enough to the design face's widths keeps this on one line.
            SIZE extent{};
            GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
            RECT client;
            GetClientRect(shown, &client);
            EXPECT_LE(extent.cx, client.right) << "お手つき回数　　　　回 breaks onto two lines";
        }
        SelectObject(dc, previous);
        ReleaseDC(shown, dc);
    }
}

}  // namespace
