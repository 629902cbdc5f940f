// The system's accessibility library (oleacc, with the BSTR functions of
// oleaut32), loaded at its first use rather than with the program.
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <oleacc.h>

namespace kuorina {

struct AccessibilityLibrary {
    decltype(&CreateStdAccessibleObject) createStdAccessibleObject;
    decltype(&LresultFromObject) lresultFromObject;
    decltype(&SysAllocString) sysAllocString;
};

// Null when the system lacks it. A start that no assistive technology asks
// about never loads it, nor the libraries it brings.
const AccessibilityLibrary* accessibilityLibrary();

}  // namespace kuorina
