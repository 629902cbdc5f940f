// One kind of child window per element kind: boxes of our own class, and
// the system's STATIC, EDIT and BUTTON controls for labels, text boxes and
// buttons. Every child clips its siblings, so at an overlap the element in
// front both draws and takes the mouse.
#include "element_windows.h"

// After windows.h, which it needs.
#include <commctrl.h>

#include "accessible_names.h"
#include "box_window.h"
#include "element_accessible.h"
#include "window_layout.h"
#include "wide_text.h"

namespace kuorina {
namespace {

constexpr DWORD CHILD_STYLE = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
// No limit, as the layout asks; EM_SETLIMITTEXT takes at most this.
constexpr WPARAM TEXT_BOX_LIMIT = 0x7FFFFFFE;

HMENU idAsMenu(int id) { return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)); }

HINSTANCE instanceOf(HWND window) { return reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE)); }

HWND createControl(const wchar_t* className, DWORD style, DWORD extendedStyle, const ElementSpec& element,
                   HWND parent) {
    const std::wstring text = wideText(element.text);
    HWND control = CreateWindowExW(extendedStyle, className, text.c_str(), CHILD_STYLE | style, 0, 0, 0, 0, parent,
                                   idAsMenu(elementId(element)), instanceOf(parent), nullptr);
    // Assistive technology reads the layout's name and role for it, from
    // the system's annotations or, where the system keeps none, from the
    // control's own object. Other labels than the status label have none:
    // their captions name them.
    if (control != nullptr && accessibleDescriptionOf(element)) serveAccessibleObject(control);
    return control;
}

DWORD alignmentStyle(const ElementSpec& element, DWORD left, DWORD centre) {
    return element.alignment == TextAlignment::Centre ? centre : left;
}

HWND createLabel(const ElementSpec& element, HWND parent) {
    // The control wraps at the label's width, at blanks and between
    // full-width characters, and clips at its height, a last line cut in
    // half included (which SS_EDITCONTROL would hide). SS_NOTIFY makes the
    // label take the mouse where it lies in front, as every element does.
    return createControl(L"STATIC",
                         SS_NOPREFIX | SS_NOTIFY | alignmentStyle(element, SS_LEFT, SS_CENTER), 0,
                         element, parent);
}

HWND createTextBox(const ElementSpec& element, HWND parent) {
    HWND textBox = createControl(L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL | alignmentStyle(element, ES_LEFT, ES_CENTER),
                                 WS_EX_CLIENTEDGE, element, parent);
    SendMessageW(textBox, EM_SETLIMITTEXT, TEXT_BOX_LIMIT, 0);
    return textBox;
}

// An owner-drawn button, unlike a push button, reports the second press of
// a quick double click at once as BN_DOUBLECLICKED. Handed on as a plain
// press, it clicks on its release over the button, as every press does.
LRESULT CALLBACK pressOnSecondClick(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_LBUTTONDBLCLK) message = WM_LBUTTONDOWN;
    return DefSubclassProc(button, message, wParam, lParam);
}

HWND createButton(const ElementSpec& element, HWND parent) {
    // Native push buttons are drawn in the system's face colour; a button
    // of another colour draws itself.
    const bool ownerDrawn = element.background != SYSTEM_BUTTON_FACE;
    HWND button = createControl(L"BUTTON", WS_TABSTOP | (ownerDrawn ? BS_OWNERDRAW : BS_PUSHBUTTON), 0, element, parent);
    if (button != nullptr && ownerDrawn) SetWindowSubclass(button, pressOnSecondClick, 0, 0);
    return button;
}

}  // namespace

int elementId(const ElementSpec& element) { return FIRST_ELEMENT_ID + static_cast<int>(elementPosition(element)); }

const ElementSpec* elementOfId(int id) {
    const auto elements = windowElements();
    const int position = id - FIRST_ELEMENT_ID;
    if (position < 0 || position >= static_cast<int>(elements.size())) return nullptr;
    return &elements[static_cast<std::size_t>(position)];
}

HWND createElementWindow(const ElementSpec& element, HWND parent) {
    switch (element.kind) {
        case ElementKind::Box:
        case ElementKind::Picture: {
            // Its name, for tools that read window texts; the box never paints it.
            const auto description = accessibleDescriptionOf(element);
            const std::wstring name = description ? wideText(description->name) : std::wstring();
            return createBox(parent, elementId(element), name.c_str(), element.background);
        }
        case ElementKind::Label: return createLabel(element, parent);
        case ElementKind::TextBox: return createTextBox(element, parent);
        case ElementKind::Button: return createButton(element, parent);
    }
    return nullptr;
}

void placeElement(HWND window, const ElementSpec& element, int dpi) {
    const PixelRect place = toPixels(element.place, dpi);
    SetWindowPos(window, nullptr, place.left, place.top, place.width, place.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND elementWindow(HWND form, std::string_view name, int index) {
    const ElementSpec* element = findElement(name, index);
    if (element == nullptr) return nullptr;
    HWND parent = form;
    if (name == ANSWER_SQUARE) parent = elementWindow(form, BOARD_CELL, index);
    return parent == nullptr ? nullptr : GetDlgItem(parent, elementId(*element));
}

}  // namespace kuorina
