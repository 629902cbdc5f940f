// Draws the face, the raised or sunken edge, the caption and the focus
// rectangle in that order, as the system's own push button does; and lays
// keyboard play's focus ring over the system's own buttons.
#include "coloured_button.h"

// After windows.h, which it needs.
#include <commctrl.h>

#include <string>

#include "focus_ring.h"

namespace kuorina {
namespace {

// A push button's raised edge, two pixels at any DPI.
constexpr int BUTTON_EDGE_PIXELS = 2;

void drawButtonRing(HDC dc, RECT bounds, COLORREF face, int dpi) {
    InflateRect(&bounds, -BUTTON_EDGE_PIXELS, -BUTTON_EDGE_PIXELS);
    drawFocusRing(dc, bounds, face, dpi);
}

// The ring goes over whatever the button drew, and is drawn again whenever
// the button may have drawn over it; the focus coming or going repaints the
// whole button, since the system draws only its rectangle then.
LRESULT CALLBACK drawRingOver(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR dpi) {
    const LRESULT result = DefSubclassProc(button, message, wParam, lParam);
    switch (message) {
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_ENABLE: InvalidateRect(button, nullptr, TRUE); break;
        case WM_PAINT:
        case BM_SETSTATE:
        case BM_SETCHECK:
            if (GetFocus() == button) {
                RECT bounds;
                GetClientRect(button, &bounds);
                HDC dc = GetDC(button);
                drawButtonRing(dc, bounds, GetSysColor(COLOR_BTNFACE), static_cast<int>(dpi));
                ReleaseDC(button, dc);
            }
            break;
        default: break;
    }
    return result;
}

}  // namespace

void drawColouredButton(const DRAWITEMSTRUCT& item, COLORREF face, COLORREF text, const ButtonFocus& focus) {
    HDC dc = item.hDC;
    RECT bounds = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;

    SetDCBrushColor(dc, face);
    FillRect(dc, &bounds, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    DrawEdge(dc, &bounds, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);

    std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(item.hwndItem)) + 1, L'\0');
    caption.resize(static_cast<std::size_t>(GetWindowTextW(item.hwndItem, caption.data(), static_cast<int>(caption.size()))));
    RECT captionPlace = bounds;
    if (pressed) OffsetRect(&captionPlace, 1, 1);  // the caption sinks with the face
    const HGDIOBJ previousFont =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, text);
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &captionPlace,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, previousFont);

    if ((item.itemState & ODS_FOCUS) == 0) return;
    if (focus.keyboardPlay) {
        if (focus.ringShown) drawButtonRing(dc, item.rcItem, face, focus.dpi);
    } else if ((item.itemState & ODS_NOFOCUSRECT) == 0) {
        InflateRect(&bounds, -1, -1);
        DrawFocusRect(dc, &bounds);
    }
}

void setPushButtonFocusRing(HWND button, bool on, int dpi) {
    if (on) {
        SetWindowSubclass(button, drawRingOver, 0, static_cast<DWORD_PTR>(dpi));
    } else {
        RemoveWindowSubclass(button, drawRingOver, 0);
    }
    InvalidateRect(button, nullptr, TRUE);
}

}  // namespace kuorina
