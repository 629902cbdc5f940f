// Looks the accessibility functions up by name in libraries loaded on
// demand, so that the program does not import them.
#include "accessibility_library.h"

#include <optional>

namespace kuorina {
namespace {

template <typename Function>
bool find(HMODULE library, const char* name, Function& function) {
    // GetProcAddress returns a generic function pointer for any export.
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    return function != nullptr;
}

// Kept for the rest of the process: objects made from them may live as
// long as a client holds them.
HMODULE loadSystemLibrary(const wchar_t* name) { return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32); }

std::optional<AccessibilityLibrary> load() {
    HMODULE oleacc = loadSystemLibrary(L"oleacc.dll");
    HMODULE oleaut32 = loadSystemLibrary(L"oleaut32.dll");
    if (oleacc == nullptr || oleaut32 == nullptr) return std::nullopt;
    AccessibilityLibrary library{};
    if (!find(oleacc, "CreateStdAccessibleObject", library.createStdAccessibleObject) ||
        !find(oleacc, "LresultFromObject", library.lresultFromObject) ||
        !find(oleaut32, "SysAllocString", library.sysAllocString) ||
        !find(oleaut32, "SysFreeString", library.sysFreeString)) {
        return std::nullopt;
    }
    return library;
}

std::optional<UiAutomationLibrary> loadUiAutomation() {
    HMODULE automation = loadSystemLibrary(L"uiautomationcore.dll");
    if (automation == nullptr) return std::nullopt;
    UiAutomationLibrary library{};
    if (!find(automation, "UiaHostProviderFromHwnd", library.hostProviderFromHwnd)) return std::nullopt;
    find(automation, "UiaRaiseNotificationEvent", library.raiseNotificationEvent);
    return library;
}

}  // namespace

const AccessibilityLibrary* accessibilityLibrary() {
    static const std::optional<AccessibilityLibrary> library = load();
    return library ? &*library : nullptr;
}

const UiAutomationLibrary* uiAutomationLibrary() {
    static const std::optional<UiAutomationLibrary> library = loadUiAutomation();
    return library ? &*library : nullptr;
}

}  // namespace kuorina
