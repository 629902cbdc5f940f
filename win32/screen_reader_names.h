// Names for screen readers where a control's window text cannot carry them:
// the step buttons show arrows, and a text box's text is its value. They
// are given through the system's accessibility annotations.
#pragma once

#include <windows.h>

#include <vector>

struct IAccPropServices;

namespace kuorina {

class ScreenReaderNames {
public:
    ScreenReaderNames() = default;
    ~ScreenReaderNames();
    ScreenReaderNames(const ScreenReaderNames&) = delete;
    ScreenReaderNames& operator=(const ScreenReaderNames&) = delete;

    // Names the buttons and text boxes of the main window `form` as the
    // layout names them, once; a later call does nothing. Called when
    // assistive technology first asks the window, so that a start without
    // it loads no accessibility library.
    void give(HWND form);

private:
    bool given_ = false;
    bool comStarted_ = false;
    IAccPropServices* services_ = nullptr;
    std::vector<HWND> named_;
};

}  // namespace kuorina
