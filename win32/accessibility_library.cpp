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

std::optional<AccessibilityLibrary> load() {
    // Kept for the rest of the process: objects made from them may live as
    // long as a client holds them.
    HMODULE oleacc = LoadLibraryExW(L"oleacc.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    HMODULE oleaut32 = LoadLibraryExW(L"oleaut32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (oleacc == nullptr || oleaut32 == nullptr) return std::nullopt;
    AccessibilityLibrary library{};
    if (!find(oleacc, "CreateStdAccessibleObject", library.createStdAccessibleObject) ||
        !find(oleacc, "LresultFromObject", library.lresultFromObject) ||
        !find(oleaut32, "SysAllocString", library.sysAllocString)) {
        return std::nullopt;
    }
    return library;
}

}  // namespace

const AccessibilityLibrary* accessibilityLibrary() {
    static const std::optional<AccessibilityLibrary> library = load();
    return library ? &*library : nullptr;
}

}  // namespace kuorina
