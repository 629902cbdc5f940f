// What a player's action did, told politely to assistive technology in the
// words the layout gives (spoken_outcome.h): UI Automation's notification
// event, raised on the element the player acted on, which a screen reader
// reads out once it has finished what it is saying. The event carries its
// words itself, so nothing is added to what a screen reader finds in the
// window, and nothing drawn changes.
#pragma once

#include <windows.h>

#include <string>

#include "notification_event.h"

namespace kuorina {

class OutcomeAnnouncer {
public:
    // `standIn` replaces the system's notification event, for a test; null:
    // the system's, looked up at the first announcement.
    explicit OutcomeAnnouncer(RaiseNotificationEvent standIn = nullptr) : standIn_(standIn) {}

    // From the moment assistive technology first asks the window about any
    // of its elements: before, nobody listens, and nothing is loaded for it.
    void assistiveTechnologyAsked() { asked_ = true; }

    // Whether words told reach assistive technology now. Where the system
    // has no notification event (before Windows 10 version 1709), they do
    // not, and the window's elements say what they said before.
    bool tells() const;

    // Tells `words` from `element`; nothing for an empty text.
    void tell(HWND element, const std::string& words) const;

private:
    RaiseNotificationEvent raise() const;

    RaiseNotificationEvent standIn_;
    bool asked_ = false;
};

}  // namespace kuorina
