// The system's controls as the system's accessibility annotates them: the
// layout's names for the buttons and text boxes, the status label live and
// named after its message.
#pragma once

#include <windows.h>

#include <vector>

struct IAccPropServices;

namespace kuorina {

// Where the controls alone cannot say it: the step buttons show arrows,
// and a text box's text is its value. The status label is a polite live
// region, so that a screen reader reads out every message the game writes,
// and its name is the message, as the game wrote it, whatever the system
// would make of the control's text. UI Automation reads these annotations
// too.
class ControlAnnotations {
public:
    ControlAnnotations() = default;
    ~ControlAnnotations() { clear(); }
    ControlAnnotations(const ControlAnnotations&) = delete;
    ControlAnnotations& operator=(const ControlAnnotations&) = delete;

    // Annotates the controls of the main window `form` as the layout names
    // them, once; a later call does nothing. Called when assistive
    // technology first asks the window or one of its elements, so that a
    // start without it loads no accessibility library.
    void give(HWND form);

    // Whether `window` carries an annotation given here.
    bool annotates(HWND window) const;

    // Tells assistive technology that the live region `label` shows a
    // message just written, the same message written again included; once
    // annotated, the label is named after it first.
    void announce(HWND label);

    // Takes the annotations off again. At the main window's WM_DESTROY,
    // while the annotated controls still exist.
    void clear();

private:
    // The live region's name annotation, its text now.
    void nameAfterMessage();

    bool given_ = false;
    bool comStarted_ = false;
    IAccPropServices* services_ = nullptr;
    std::vector<HWND> named_;
    HWND liveRegion_ = nullptr;
};

}  // namespace kuorina
