// The window's fonts at one DPI: the design face at the layout's pixel
// sizes, and the system's message font for the buttons. Windows maps the
// design face's name to its Japanese Gothic, Wine to the face its font
// replacements name.
#pragma once

#include <windows.h>

#include <vector>

#include "element_spec.h"

namespace kuorina {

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

private:
    struct MadeFont {
        FontSpec asked;
        HFONT font;
    };

    int dpi_;
    std::vector<MadeFont> made_;
};

}  // namespace kuorina
