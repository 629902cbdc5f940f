// Boxes take every mouse message they receive, border included, so a click
// on an answer square or a grid bar never reaches the cell or the window
// behind it.
#include "box_window.h"

#include <windowsx.h>
// After windows.h, which it needs.
#include <imm.h>

#include <algorithm>
#include <string>

#include "colour_marks.h"
#include "element_accessible.h"
#include "focus_ring.h"
#include "system_colour.h"
#include "wide_text.h"

namespace kuorina {
namespace {

struct BoxState {
    ColourValue colour = SYSTEM_WINDOW_BACKGROUND;
    HBITMAP image = nullptr;
    SIZE shownSize{};
    BoxAids aids;
    // The primary button went down here and has not come up yet.
    bool clickArmed = false;
    AccessibleServer accessible;
};

constexpr UINT ANY_BUTTON = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_XBUTTON1 | MK_XBUTTON2;
// Posted by clickBox: the box's own message, so its number is free to choose.
constexpr UINT CLICK_REQUESTED = WM_USER;

BoxState* stateOf(HWND box) { return reinterpret_cast<BoxState*>(GetWindowLongPtrW(box, GWLP_USERDATA)); }

void notifyParent(HWND box, UINT code) {
    SendMessageW(GetParent(box), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), code), reinterpret_cast<LPARAM>(box));
}

// Whether a point in the box's client coordinates lies on the box, border included.
bool isOverBox(HWND box, int x, int y) {
    POINT point{x, y};
    ClientToScreen(box, &point);
    RECT outer;
    GetWindowRect(box, &outer);
    return PtInRect(&outer, point) != FALSE;
}

// The colour's mark, centred in the interior, in the ink that contrasts with it.
void paintMark(HDC dc, const BoxState& state, RECT interior) {
    const std::optional<ColourMark> mark = colourMarkOf(state.colour);
    if (!mark) return;
    const std::wstring text = wideText(mark->text);
    const HGDIOBJ previousFont = SelectObject(dc, state.aids.markFont);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colourRef(mark->ink));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &interior,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    SelectObject(dc, previousFont);
}

bool showsFocusRing(HWND box, const BoxState& state) {
    return state.aids.focusRing && GetFocus() == box;
}

void paintImage(HDC dc, const BoxState& state, const RECT& interior) {
    BITMAP bitmap;
    GetObjectW(state.image, sizeof bitmap, &bitmap);
    HDC imageDc = CreateCompatibleDC(dc);
    const HGDIOBJ previous = SelectObject(imageDc, state.image);
    // Nearest-neighbour scaling keeps the picture's edges hard at any DPI.
    // The border does not grow with the DPI as the picture does, so at a
    // high DPI the scaled picture may fall a pixel or two short of the
    // interior it fills at 96: it is stretched to reach its edges.
    const LONG width = std::max(state.shownSize.cx, interior.right);
    const LONG height = std::max(state.shownSize.cy, interior.bottom);
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, 0, 0, width, height, imageDc, 0, 0, bitmap.bmWidth, bitmap.bmHeight, SRCCOPY);
    SelectObject(imageDc, previous);
    DeleteDC(imageDc);
}

void paintBox(HWND box, HDC dc) {
    const BoxState& state = *stateOf(box);
    RECT interior;
    GetClientRect(box, &interior);
    SetDCBrushColor(dc, colourRef(state.colour));
    FillRect(dc, &interior, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    if (state.aids.markFont != nullptr) paintMark(dc, state, interior);
    if (state.image != nullptr) paintImage(dc, state, interior);
    if (showsFocusRing(box, state)) drawFocusRing(dc, interior, colourRef(state.colour), state.aids.dpi);
}

BOOL onNcCreate(HWND box, LPCREATESTRUCTW creation) {
    SetWindowLongPtrW(box, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new BoxState));
    // The default handling keeps the window text: the box's accessible name.
    return FORWARD_WM_NCCREATE(box, creation, DefWindowProcW);
}

void onNcDestroy(HWND box) {
    delete stateOf(box);
    SetWindowLongPtrW(box, GWLP_USERDATA, 0);
}

// The border takes the mouse as the interior does.
UINT onNcHitTest(HWND, int, int) { return HTCLIENT; }

void onPaint(HWND box) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(box, &paint);
    paintBox(box, dc);
    EndPaint(box, &paint);
}

BOOL onEraseBackground(HWND, HDC) { return TRUE; }  // the paint fills every pixel

// The focus ring comes and goes with the focus.
void repaintRing(HWND box) {
    if (stateOf(box)->aids.focusRing) InvalidateRect(box, nullptr, FALSE);
}
void onSetFocus(HWND box, HWND) { repaintRing(box); }
void onKillFocus(HWND box, HWND) { repaintRing(box); }

void press(HWND box, bool primary) {
    // Focus follows the mouse into a box, as Tab brings it there.
    SetFocus(box);
    SetCapture(box);  // so that a release anywhere else is seen and clicks nothing
    stateOf(box)->clickArmed = primary;
    notifyParent(box, BOX_PRESSED);
}

// A click that assistive technology asks for: the primary button's press
// and release over the box, without the capture that waits for the release.
void onClickRequested(HWND box, bool focusing) {
    if (focusing) SetFocus(box);
    notifyParent(box, BOX_PRESSED);
    notifyParent(box, BOX_CLICKED);
}

void release(HWND box, bool primary, int x, int y, UINT keys) {
    BoxState& state = *stateOf(box);
    const bool isClick = state.clickArmed && primary && isOverBox(box, x, y);
    state.clickArmed = false;
    if ((keys & ANY_BUTTON) == 0 && GetCapture() == box) ReleaseCapture();
    if (isClick) notifyParent(box, BOX_CLICKED);
}

// The second press of a double click is neither a press nor a click: the
// window has no double-click action, and a quick second click on a cell
// must not count as another miss.
void onDoubleClick(HWND box) { stateOf(box)->clickArmed = false; }

void onLeftButtonDown(HWND box, BOOL doubleClick, int, int, UINT) {
    if (doubleClick) return onDoubleClick(box);
    press(box, true);
}
void onOtherButtonDown(HWND box, BOOL doubleClick, int, int, UINT) {
    if (doubleClick) return onDoubleClick(box);
    press(box, false);
}
void onLeftButtonUp(HWND box, int x, int y, UINT keys) { release(box, true, x, y, keys); }
void onOtherButtonUp(HWND box, int x, int y, UINT keys) { release(box, false, x, y, keys); }

// The side buttons, which windowsx.h has no crackers for. TRUE says they
// were handled, as their documentation asks; kept from the default handling,
// they never turn into WM_APPCOMMAND's back and forward for the window.
LRESULT onSideButton(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    const UINT keys = GET_KEYSTATE_WPARAM(wParam);
    if (message == WM_XBUTTONUP) {
        onOtherButtonUp(box, x, y, keys);
    } else {
        onOtherButtonDown(box, message == WM_XBUTTONDBLCLK, x, y, keys);
    }
    return TRUE;
}

LRESULT CALLBACK boxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        HANDLE_MSG(box, WM_NCCREATE, onNcCreate);
        HANDLE_MSG(box, WM_NCDESTROY, onNcDestroy);
        HANDLE_MSG(box, WM_NCHITTEST, onNcHitTest);
        HANDLE_MSG(box, WM_PAINT, onPaint);
        HANDLE_MSG(box, WM_ERASEBKGND, onEraseBackground);
        HANDLE_MSG(box, WM_SETFOCUS, onSetFocus);
        HANDLE_MSG(box, WM_KILLFOCUS, onKillFocus);
        HANDLE_MSG(box, WM_LBUTTONDOWN, onLeftButtonDown);
        HANDLE_MSG(box, WM_LBUTTONDBLCLK, onLeftButtonDown);
        HANDLE_MSG(box, WM_RBUTTONDOWN, onOtherButtonDown);
        HANDLE_MSG(box, WM_RBUTTONDBLCLK, onOtherButtonDown);
        HANDLE_MSG(box, WM_MBUTTONDOWN, onOtherButtonDown);
        HANDLE_MSG(box, WM_MBUTTONDBLCLK, onOtherButtonDown);
        HANDLE_MSG(box, WM_LBUTTONUP, onLeftButtonUp);
        HANDLE_MSG(box, WM_RBUTTONUP, onOtherButtonUp);
        HANDLE_MSG(box, WM_MBUTTONUP, onOtherButtonUp);
        case WM_XBUTTONDOWN:
        case WM_XBUTTONDBLCLK:
        case WM_XBUTTONUP: return onSideButton(box, message, wParam, lParam);
        case WM_CAPTURECHANGED:
            // Taken away mid-press (a menu, another program): no click can follow.
            stateOf(box)->clickArmed = false;
            return 0;
        case WM_GETOBJECT:
            if (const std::optional<LRESULT> answered = stateOf(box)->accessible.answer(box, wParam, lParam)) {
                return *answered;
            }
            return DefWindowProcW(box, message, wParam, lParam);
        case CLICK_REQUESTED:
            onClickRequested(box, wParam != 0);
            return 0;
        case WM_PRINTCLIENT:
            paintBox(box, reinterpret_cast<HDC>(wParam));
            return 0;
        default: return DefWindowProcW(box, message, wParam, lParam);
    }
}

}  // namespace

void registerBoxClass(HINSTANCE instance) {
    WNDCLASSEXW boxClass{};
    boxClass.cbSize = sizeof boxClass;
    boxClass.style = CS_DBLCLKS;
    boxClass.lpfnWndProc = boxProcedure;
    boxClass.hInstance = instance;
    boxClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    boxClass.lpszClassName = BOX_CLASS;
    RegisterClassExW(&boxClass);
}

HWND createBox(HWND parent, int id, const wchar_t* name, ColourValue colour) {
    HWND box = CreateWindowExW(WS_EX_CLIENTEDGE, BOX_CLASS, name,
                               WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP, 0, 0, 0, 0,
                               parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
    if (box == nullptr) return nullptr;
    // Nothing is typed into a box, so no input method opens on it.
    ImmAssociateContextEx(box, nullptr, 0);
    setBoxColour(box, colour);
    return box;
}

void clickBox(HWND box, bool focusing) {
    // Posted, so that the screen reader's request returns at once and the
    // click then comes through the message loop, as a mouse click does.
    PostMessageW(box, CLICK_REQUESTED, focusing ? 1 : 0, 0);
}

void setBoxAids(HWND box, const BoxAids& aids) {
    stateOf(box)->aids = aids;
    InvalidateRect(box, nullptr, FALSE);
}

void setBoxColour(HWND box, ColourValue colour) {
    stateOf(box)->colour = colour;
    InvalidateRect(box, nullptr, FALSE);
}

ColourValue boxColour(HWND box) { return stateOf(box)->colour; }

void setBoxImage(HWND box, HBITMAP image, SIZE shownSize) {
    BoxState& state = *stateOf(box);
    state.image = image;
    state.shownSize = shownSize;
    InvalidateRect(box, nullptr, FALSE);
}

}  // namespace kuorina
