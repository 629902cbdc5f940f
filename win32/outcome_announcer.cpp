// The notification goes out through the provider UI Automation makes for
// the element's window, so that a screen reader finds the element, and its
// window, that the words are about.
#include "outcome_announcer.h"

#include "accessibility_library.h"
#include "wide_text.h"

namespace kuorina {
namespace {

// One activity for every outcome: each notification is read, none replaces another.
constexpr wchar_t ACTIVITY_ID[] = L"KuorinaOutcome";

}  // namespace

RaiseNotificationEvent OutcomeAnnouncer::raise() const {
    if (standIn_ != nullptr) return standIn_;
    const UiAutomationLibrary* automation = uiAutomationLibrary();
    return automation == nullptr ? nullptr : automation->raiseNotificationEvent;
}

bool OutcomeAnnouncer::tells() const {
    return asked_ && raise() != nullptr && uiAutomationLibrary() != nullptr && accessibilityLibrary() != nullptr;
}

void OutcomeAnnouncer::tell(HWND element, const std::string& words) const {
    if (words.empty() || !tells()) return;
    IRawElementProviderSimple* provider = nullptr;
    if (FAILED(uiAutomationLibrary()->hostProviderFromHwnd(element, &provider)) || provider == nullptr) return;
    const AccessibilityLibrary& strings = *accessibilityLibrary();
    BSTR text = strings.sysAllocString(wideText(words).c_str());
    BSTR activity = strings.sysAllocString(ACTIVITY_ID);
    if (text != nullptr && activity != nullptr) {
        raise()(provider, NOTIFICATION_KIND_ACTION_COMPLETED, NOTIFICATION_PROCESSING_ALL, text, activity);
    }
    strings.sysFreeString(text);
    strings.sysFreeString(activity);
    provider->Release();
}

}  // namespace kuorina
