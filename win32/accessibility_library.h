// The system's accessibility libraries (oleacc, with the BSTR functions of
// oleaut32, and UI Automation's uiautomationcore), loaded at their first
// use rather than with the program.
#pragma once

#include <windows.h>
// After windows.h, which they need.
#include <oleacc.h>
#include <uiautomationcore.h>

#include "notification_event.h"

namespace kuorina {

struct AccessibilityLibrary {
    decltype(&CreateStdAccessibleObject) createStdAccessibleObject;
    decltype(&LresultFromObject) lresultFromObject;
    decltype(&SysAllocString) sysAllocString;
    decltype(&SysFreeString) sysFreeString;
};

// Null when the system lacks it. A start that no assistive technology asks
// about never loads it, nor the libraries it brings.
const AccessibilityLibrary* accessibilityLibrary();

struct UiAutomationLibrary {
    HRESULT(WINAPI* hostProviderFromHwnd)(HWND window, IRawElementProviderSimple** provider);
    // Null where the system has no notification event (an older Windows, Wine).
    RaiseNotificationEvent raiseNotificationEvent;
};

// Null when the system lacks UI Automation.
const UiAutomationLibrary* uiAutomationLibrary();

}  // namespace kuorina
