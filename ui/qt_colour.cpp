// Colour values to Qt colours and to the names a screen reader speaks.
#include "qt_colour.h"

#include <array>

#include "palette.h"

namespace kuorina {

QColor toQColor(ColourValue colour, const QPalette& palette) {
    if (colour == SYSTEM_WINDOW_BACKGROUND) return palette.color(QPalette::Base);
    if (colour == SYSTEM_WINDOW_TEXT) return palette.color(QPalette::Text);
    if (colour == SYSTEM_BUTTON_FACE) return palette.color(QPalette::Window);
    if (colour == SYSTEM_BUTTON_TEXT) return palette.color(QPalette::WindowText);
    return QColor(colour.red(), colour.green(), colour.blue());
}

QString colourName(ColourValue colour) {
    // By palette slot.
    static constexpr std::array<const char*, PALETTE_SIZE> NAMES{"赤", "青", "黄", "緑", "水色"};
    for (std::size_t slot = 0; slot < PALETTE.size(); ++slot) {
        if (PALETTE[slot] == colour) return QString::fromUtf8(NAMES[slot]);
    }
    return {};
}

}  // namespace kuorina
