// Colour values to the colours Qt paints.
#include "qt_colour.h"

namespace kuorina {

QColor toQColor(ColourValue colour, const QPalette& palette) {
    if (colour == SYSTEM_WINDOW_BACKGROUND) return palette.color(QPalette::Base);
    if (colour == SYSTEM_WINDOW_TEXT) return palette.color(QPalette::Text);
    if (colour == SYSTEM_BUTTON_FACE) return palette.color(QPalette::Window);
    if (colour == SYSTEM_BUTTON_TEXT) return palette.color(QPalette::WindowText);
    return QColor(colour.red(), colour.green(), colour.blue());
}

}  // namespace kuorina
