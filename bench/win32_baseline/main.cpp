// The Windows figures' baseline: the game's window with every element as a
// plain native control (boxes, labels, text boxes and buttons with the same
// places, colours, fonts and texts, from the same layout table) and no game
// behind it: nothing is wired, nothing is drawn by hand.
#include <windows.h>
#include <commctrl.h>

#include <map>
#include <string>
#include <string_view>

#include "fonts.h"
#include "system_colour.h"
#include "wide_text.h"
#include "window_layout.h"

namespace {

using kuorina::ElementKind;
using kuorina::ElementSpec;

HBRUSH brushOf(COLORREF colour) {
    static std::map<COLORREF, HBRUSH> brushes;
    auto [at, added] = brushes.try_emplace(colour, nullptr);
    if (added) at->second = CreateSolidBrush(colour);
    return at->second;
}

// The game's own fonts at the layout's DPI, as the game makes them.
HFONT fontOf(const kuorina::FontSpec& font) {
    static kuorina::WindowFonts fonts(kuorina::DESIGN_DPI);
    return fonts.fontFor(font);
}

HWND createElement(const ElementSpec& element, HWND parent) {
    const wchar_t* windowClass = L"STATIC";
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    DWORD extended = 0;
    const bool centred = element.alignment == kuorina::TextAlignment::Centre;
    switch (element.kind) {
    case ElementKind::Box:
    case ElementKind::Picture:
        extended = WS_EX_STATICEDGE;
        break;
    case ElementKind::Label:
        style |= centred ? SS_CENTER : SS_LEFT;
        break;
    case ElementKind::TextBox:
        windowClass = L"EDIT";
        style |= WS_TABSTOP | ES_AUTOHSCROLL | (centred ? ES_CENTER : ES_LEFT);
        extended = WS_EX_CLIENTEDGE;
        break;
    case ElementKind::Button:
        windowClass = L"BUTTON";
        style |= WS_TABSTOP | BS_PUSHBUTTON;
        break;
    }
    const kuorina::PixelRect place = kuorina::toPixels(element.place);
    HWND control = CreateWindowExW(extended, windowClass, kuorina::wideText(element.text).c_str(), style, place.left, place.top,
                                   place.width, place.height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&element));
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fontOf(element.font)), FALSE);
    return control;
}

// Boxes, labels and text boxes in their own colours.
LRESULT colourControl(HWND control, HDC context) {
    const auto* element = reinterpret_cast<const ElementSpec*>(GetWindowLongPtrW(control, GWLP_USERDATA));
    if (element == nullptr) return 0;
    const COLORREF background = kuorina::colourRef(element->background);
    SetTextColor(context, kuorina::colourRef(element->foreground));
    SetBkColor(context, background);
    return reinterpret_cast<LRESULT>(brushOf(background));
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
        return colourControl(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam));
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// The board cells colour their answer squares as the window colours them.
LRESULT CALLBACK cellProcedure(HWND cell, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_CTLCOLORSTATIC) return colourControl(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam));
    return DefSubclassProc(cell, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"KuorinaBaseline";
    RegisterClassW(&windowClass);

    const kuorina::PixelRect client = kuorina::toPixels(kuorina::CLIENT_AREA);
    RECT frame{client.left, client.top, client.left + client.width, client.top + client.height};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, kuorina::wideText(kuorina::WINDOW_CAPTION).c_str(),
                                  WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, frame.left, frame.top,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance,
                                  nullptr);

    // Back to front, each new control above the ones before; the answer
    // squares then go into their cells.
    const auto elements = kuorina::windowElements();
    std::map<int, HWND> cells;
    for (auto element = elements.rbegin(); element != elements.rend(); ++element) {
        if (element->name == kuorina::ANSWER_SQUARE) continue;
        HWND control = createElement(*element, window);
        SetWindowPos(control, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (element->name == kuorina::BOARD_CELL) {
            cells[element->index] = control;
            SetWindowSubclass(control, cellProcedure, 0, 0);
        }
    }
    for (const ElementSpec& element : elements) {
        if (element.name == kuorina::ANSWER_SQUARE) createElement(element, cells.at(element.index));
    }

    ShowWindow(window, show);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
