// Maps the layout's four system colours onto the system's colour indices.
#include "system_colour.h"

#include <array>

namespace kuorina {
namespace {

struct SystemColour {
    ColourValue colour;
    int index;  // for GetSysColor
};

constexpr std::array<SystemColour, 4> SYSTEM_COLOURS{{
    {SYSTEM_WINDOW_BACKGROUND, COLOR_WINDOW},
    {SYSTEM_WINDOW_TEXT, COLOR_WINDOWTEXT},
    {SYSTEM_BUTTON_FACE, COLOR_BTNFACE},
    {SYSTEM_BUTTON_TEXT, COLOR_BTNTEXT},
}};

}  // namespace

COLORREF colourRef(ColourValue colour) {
    for (const SystemColour& system : SYSTEM_COLOURS) {
        if (system.colour == colour) return GetSysColor(system.index);
    }
    return colour.value & 0x00FFFFFFu;
}

}  // namespace kuorina
