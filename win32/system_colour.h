// The layout's colour values as Win32 colours, system colours resolved.
#pragma once

#include <windows.h>

#include "colour.h"

namespace kuorina {

// An RGB value as it is (both are 0x00BBGGRR); a system colour as the
// system's current scheme paints it.
COLORREF colourRef(ColourValue colour);

}  // namespace kuorina
