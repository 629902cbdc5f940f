// The object assistive technology reads for an element's window: the
// layout's name, role, shown colour and click, over the system's own object.
#pragma once

#include <windows.h>

#include <optional>

namespace kuorina {

// The system's accessibility annotations cannot give a box an action, and
// not every accessibility library reports them (Wine's does not); so a box
// always answers for itself, and one of the system's controls does where
// it could not be annotated. An annotated control keeps the system's own
// object, which UI Automation knows best.
class ElementAccessible;

// Sent to the main window when assistive technology asks for one of its
// elements (lParam: the element's window; wParam 0), before it is answered,
// so that the window can annotate its controls whichever of them is asked
// first. Nonzero when that element's window is annotated.
inline constexpr UINT ASSISTIVE_TECHNOLOGY_ASKED = WM_APP;

// Sent to the main window for what board cell wParam gives on request of
// the board around it (its help): lParam points to the std::string to fill.
inline constexpr UINT BOARD_AT_A_GLANCE_ASKED = WM_APP + 1;

// Answers WM_GETOBJECT for one element's window. The object is made at the
// first request, not before, so that a start without assistive technology
// does no accessibility work; the element is the one whose control id the
// window has. Destroyed with the window (at WM_NCDESTROY), it tells clients
// still holding the object that it is gone.
class AccessibleServer {
public:
    AccessibleServer() = default;
    ~AccessibleServer();
    AccessibleServer(const AccessibleServer&) = delete;
    AccessibleServer& operator=(const AccessibleServer&) = delete;

    // The answer to WM_GETOBJECT for the client area of a window that is
    // not annotated; nothing for an annotated one or any other object id,
    // which the window's default handling then answers.
    std::optional<LRESULT> answer(HWND window, WPARAM wParam, LPARAM lParam);

private:
    ElementAccessible* object_ = nullptr;
    bool comStarted_ = false;
};

// Makes one of the system's controls answer WM_GETOBJECT as above, until
// the control is destroyed.
void serveAccessibleObject(HWND control);

}  // namespace kuorina
