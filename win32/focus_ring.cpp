// A frame of the element's colour, then four bars of the ring's ink, so
// that nothing inside the ring is touched.
#include "focus_ring.h"

#include "colour_marks.h"

namespace kuorina {

void drawFocusRing(HDC dc, const RECT& edge, COLORREF shown, int dpi) {
    const int thickness = MulDiv(FOCUS_RING_PIXELS, dpi, USER_DEFAULT_SCREEN_DPI);
    SetDCBrushColor(dc, shown);
    FrameRect(dc, &edge, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    RECT outer = edge;
    InflateRect(&outer, -1, -1);
    const RECT sides[] = {
        {outer.left, outer.top, outer.right, outer.top + thickness},
        {outer.left, outer.bottom - thickness, outer.right, outer.bottom},
        {outer.left, outer.top, outer.left + thickness, outer.bottom},
        {outer.right - thickness, outer.top, outer.right, outer.bottom},
    };
    SetDCBrushColor(dc, contrastingInk(ColourValue{shown & 0x00FFFFFFu}).value);
    for (const RECT& side : sides) FillRect(dc, &side, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

bool systemAlwaysShowsFocus() {
    BOOL always = FALSE;
    return SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &always, 0) && always;
}

}  // namespace kuorina
