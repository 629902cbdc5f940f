// The window's fonts at one DPI: the design face at the layout's pixel
// sizes, and the system's message font for the buttons. Where the system
// lacks the design face, a proportional Japanese Gothic face stands in.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "element_spec.h"

namespace kuorina {

// The face the labels and text boxes are drawn in: the design face where
// the system has it (under Wine also through a font replacement), else the
// first stand-in it has, else the design face's name for the font mapper.
std::wstring designFaceOfSystem();

class WindowFonts {
public:
    explicit WindowFonts(int dpi);
    ~WindowFonts();
    WindowFonts(const WindowFonts&) = delete;
    WindowFonts& operator=(const WindowFonts&) = delete;

    // The font an element of the layout is drawn in: a size of 0 means the
    // buttons' default, the message font. Made at the first request and
    // kept as long as this set.
    HFONT fontFor(const FontSpec& font);

    // The design face, normal weight, `pixels` high in the window's own
    // pixels (already at its DPI): the colours' marks. Made once a size.
    HFONT markFont(int pixels);

private:
    struct MadeFont {
        FontSpec asked;
        HFONT font;
    };

    int dpi_;
    std::vector<MadeFont> made_;
    std::vector<MadeFont> marks_;  // by pixelSize at the window's DPI
};

}  // namespace kuorina
