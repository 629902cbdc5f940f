// Shared helpers of the Windows window tests: a silent beeper that counts, a
// fresh shown window for each test, and mouse input delivered as the system
// delivers it: to the window holding the capture, or else to the front-most
// element at the point.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "counting_beeper.h"
#include "element_windows.h"
#include "main_window.h"
#include "wide_text.h"

namespace kuorina::testing {

enum class MouseButton { Left, Right, Middle };

// Runs every waiting message through the window's own loop.
inline void pumpMessages(MainWindow& window) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) continue;
        if (window.preTranslateMessage(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

inline std::wstring textOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

inline std::string utf8TextOf(HWND window) { return utf8Text(textOf(window)); }

// A window's outer rectangle in its parent's client coordinates.
inline RECT placeInParent(HWND window) {
    RECT place;
    GetWindowRect(window, &place);
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// A point of `element`, (x, y) from its outer top-left, in the client coordinates of `form`.
inline POINT pointOf(HWND element, HWND form, int x, int y) {
    RECT outer;
    GetWindowRect(element, &outer);
    POINT point{outer.left + x, outer.top + y};
    ScreenToClient(form, &point);
    return point;
}

inline POINT centreOf(HWND element, HWND form) {
    RECT outer;
    GetWindowRect(element, &outer);
    return pointOf(element, form, (outer.right - outer.left) / 2, (outer.bottom - outer.top) / 2);
}

// The window the system gives the mouse at a point of the form's client area.
inline HWND frontAt(HWND form, POINT point) {
    ClientToScreen(form, &point);
    return WindowFromPoint(point);
}

// The colour the window shows at a point of its client area, children
// included, once everything waiting has been painted.
inline COLORREF pixelAt(HWND form, POINT point) {
    RedrawWindow(form, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Not clipped to the form's own pixels, as GetDC would be.
    HDC dc = GetDCEx(form, nullptr, DCX_CACHE);
    const COLORREF colour = GetPixel(dc, point.x, point.y);
    ReleaseDC(form, dc);
    return colour;
}

class WindowTest : public ::testing::Test {
protected:
    WindowTest() : window(GetModuleHandleW(nullptr), beeper) {
        window.show(SW_SHOWNORMAL);
        pump();
    }

    HWND form() const { return window.handle(); }
    HWND element(std::string_view name, int index = NO_INDEX) const { return elementWindow(form(), name, index); }
    const PuzzleGame& game() const { return window.game(); }
    void pump() { pumpMessages(window); }

    void press(POINT point, MouseButton button = MouseButton::Left) { mouse(point, button, true, false); }
    void release(POINT point, MouseButton button = MouseButton::Left) { mouse(point, button, false, false); }
    // The second press of a quick double click, as the system reports it to
    // a window class that asks for double clicks.
    void doublePress(POINT point) { mouse(point, MouseButton::Left, true, true); }
    void click(POINT point, MouseButton button = MouseButton::Left) {
        press(point, button);
        release(point, button);
    }
    void clickElement(std::string_view name, int index = NO_INDEX) { click(centreOf(element(name, index), form())); }

    // Keys as the keyboard gives them: through the message queue and the
    // window's loop, to the focused element.
    void key(UINT virtualKey) {
        HWND focus = GetFocus();
        if (focus == nullptr) focus = form();
        PostMessageW(focus, WM_KEYDOWN, virtualKey, 1);
        PostMessageW(focus, WM_KEYUP, virtualKey, static_cast<LPARAM>(0xC0000001u));
        pump();
    }

    // One button going down (`secondPress`: the second press of a quick
    // double click, which the system reports as such) or up at a point.
    void mouse(POINT point, MouseButton button, bool down, bool secondPress = false) {
        HWND target = GetCapture();
        if (target == nullptr) target = frontAt(form(), point);
        ASSERT_NE(target, nullptr) << "nothing at " << point.x << "," << point.y;
        MapWindowPoints(form(), target, &point, 1);
        UINT message = 0;
        WPARAM flag = 0;
        switch (button) {
            case MouseButton::Left:
                message = down ? (secondPress ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_LBUTTONUP;
                flag = MK_LBUTTON;
                break;
            case MouseButton::Right:
                message = down ? (secondPress ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN) : WM_RBUTTONUP;
                flag = MK_RBUTTON;
                break;
            case MouseButton::Middle:
                message = down ? (secondPress ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN) : WM_MBUTTONUP;
                flag = MK_MBUTTON;
                break;
        }
        // The message carries the buttons still down after it.
        heldButtons_ = down ? heldButtons_ | flag : heldButtons_ & ~flag;
        SendMessageW(target, message, heldButtons_, MAKELPARAM(point.x, point.y));
        pump();
    }

    CountingBeeper beeper;
    MainWindow window;

private:
    WPARAM heldButtons_ = 0;
};

}  // namespace kuorina::testing
