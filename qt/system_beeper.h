// The system beep as a player hears it: the platform's bell where the desktop
// sounds it, else the desktop's event sound for a bell, else nothing.
#pragma once

#include <QStringView>
#include <memory>

#include "beeper.h"

namespace kuorina {

enum class BeepRoute {
    PlatformBell,  // QApplication::beep(): the X11 bell, or the system alert sound elsewhere
    EventSound,    // the sound theme's bell, through libcanberra
    Silent,
};

// How a beep is heard on the Qt platform `platformName`.
// On X11 the bell is heard when a desktop component sounds it (it then turns
// the server's own audible bell off, as window managers that play the bell do);
// otherwise the server would only click a PC speaker that few machines have.
// Wayland has no bell in Qt. Offscreen and minimal have nobody to hear it.
BeepRoute chooseBeepRoute(QStringView platformName, bool desktopSoundsX11Bell, bool eventSoundAvailable);

class EventSoundBeeper;

class SystemBeeper final : public Beeper {
public:
    // Needs the QApplication. libcanberra, if installed, is loaded at the
    // first beep, so start-up never pays for it.
    SystemBeeper();
    // Never waits long for the sound server (see EventSoundBeeper).
    ~SystemBeeper() override;
    SystemBeeper(const SystemBeeper&) = delete;
    SystemBeeper& operator=(const SystemBeeper&) = delete;

    // Returns at once: the event sound plays on a thread of its own, and any
    // failure to sound is silence, never an error.
    void beep() override;

    // Asked afresh at each beep, since the desktop may change its bell while
    // the game runs.
    BeepRoute route() const;
    bool eventSoundAvailable() const { return eventSound() != nullptr; }

private:
    EventSoundBeeper* eventSound() const;

    mutable bool eventSoundLoaded_ = false;
    mutable std::unique_ptr<EventSoundBeeper> eventSound_;
};

}  // namespace kuorina
