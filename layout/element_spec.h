// One element of the window as data: what it is, where it stands, how it looks.
#pragma once

#include <string_view>

#include "colour.h"
#include "twips.h"

namespace kuorina {

enum class ElementKind {
    Box,      // coloured rectangle with a thin sunken border; may hold boxes
    Picture,  // a box showing a fixed image
    Label,    // opaque text, wrapped at its width, cut off at its height
    TextBox,  // single-line editable text
    Button,   // push button in the toolkit's default font
};

enum class TextAlignment { Left, Centre };

// Pixel sizes keep the fixed layout at any logical DPI. Size 0 means the
// toolkit's default font.
struct FontSpec {
    int pixelSize = 0;
    bool bold = false;
    bool italic = false;
};

inline constexpr int NO_INDEX = -1;

struct ElementSpec {
    ElementKind kind = ElementKind::Box;
    std::string_view name;  // element or control-array name, e.g. "Picture1"
    int index = NO_INDEX;   // index within its control array
    TwipsRect place;        // outer rectangle within the parent's interior
    ColourValue background = SYSTEM_WINDOW_BACKGROUND;
    ColourValue foreground = SYSTEM_WINDOW_TEXT;
    FontSpec font;
    TextAlignment alignment = TextAlignment::Left;
    std::string_view text;
};

}  // namespace kuorina
