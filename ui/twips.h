// Places and sizes in twips, the unit the layout is drawn in.
#pragma once

#include <QRect>

namespace kuorina {

// 1440 twips to the inch: at 96 dots per inch, 15 twips make one pixel.
inline constexpr int TWIPS_PER_PIXEL = 15;

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

// Every measure of the layout is a whole number of pixels.
constexpr int toPixels(int twips) { return twips / TWIPS_PER_PIXEL; }

inline QRect toPixels(const TwipsRect& rect) {
    return {toPixels(rect.left), toPixels(rect.top), toPixels(rect.width), toPixels(rect.height)};
}

}  // namespace kuorina
