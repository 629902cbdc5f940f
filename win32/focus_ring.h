// The focus ring of keyboard play: a solid line FOCUS_RING_PIXELS thick (at
// 96 DPI) one pixel inside an element's edge, in black or white, whichever
// contrasts more with what the element shows. The pixel of the element's own
// colour between its edge and the ring keeps the ring clear of the sunken
// or raised edge, whose dark and light sides would be too close to it.
#pragma once

#include <windows.h>

namespace kuorina {

// Draws the ring inside `edge` (the rectangle the element's border leaves),
// for an element showing `shown`, at `dpi`, with the pixel between them in
// `shown` again (over whatever the system drew there).
void drawFocusRing(HDC dc, const RECT& edge, COLORREF shown, int dpi);

// Whether the player asked the system to show keyboard cues always, the
// mouse in use or not (SPI_GETKEYBOARDCUES).
bool systemAlwaysShowsFocus();

}  // namespace kuorina
