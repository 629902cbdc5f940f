// UI Automation's notification event (UiaRaiseNotificationEvent), which
// Windows has from Windows 10 version 1709 on: its function and the two
// values the window passes, which the system's headers here do not declare.
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <oleauto.h>

struct IRawElementProviderSimple;

namespace kuorina {

using RaiseNotificationEvent = HRESULT(WINAPI*)(IRawElementProviderSimple* provider, int kind, int processing,
                                                BSTR text, BSTR activityId);

// NotificationKind_ActionCompleted: what the player just did came out so.
inline constexpr int NOTIFICATION_KIND_ACTION_COMPLETED = 2;
// NotificationProcessing_All: read once the screen reader has finished what
// it is saying, every one of them.
inline constexpr int NOTIFICATION_PROCESSING_ALL = 2;

}  // namespace kuorina
