// Places and sizes in twips, the unit the layout is drawn in, and their
// pixels at a display's dots per inch.
#pragma once

namespace kuorina {

inline constexpr int TWIPS_PER_INCH = 1440;
// The layout's own scale: at 96 dots per inch, 15 twips make one pixel.
inline constexpr int DESIGN_DPI = 96;
inline constexpr int TWIPS_PER_PIXEL = TWIPS_PER_INCH / DESIGN_DPI;

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A length at `dpi`, rounded to the nearest pixel (halves away from zero).
// 0 < dpi
constexpr int twipsToPixels(int twips, int dpi = DESIGN_DPI) {
    const long long scaled = static_cast<long long>(twips) * dpi;
    const long long half = TWIPS_PER_INCH / 2;
    return static_cast<int>(scaled >= 0 ? (scaled + half) / TWIPS_PER_INCH : -((-scaled + half) / TWIPS_PER_INCH));
}

// The rectangle at `dpi`. Its edges are scaled, not its size, so elements
// that meet in the layout still meet at any scale. At 96 dots per inch every
// measure of the layout is a whole number of pixels.
constexpr PixelRect toPixels(const TwipsRect& rect, int dpi = DESIGN_DPI) {
    const int left = twipsToPixels(rect.left, dpi);
    const int top = twipsToPixels(rect.top, dpi);
    return {left, top, twipsToPixels(rect.left + rect.width, dpi) - left,
            twipsToPixels(rect.top + rect.height, dpi) - top};
}

static_assert(toPixels(TwipsRect{480, 360, 615, 615}) == PixelRect{32, 24, 41, 41});
static_assert(toPixels(TwipsRect{480, 360, 615, 615}, 192) == PixelRect{64, 48, 82, 82});

}  // namespace kuorina
