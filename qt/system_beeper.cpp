// Sounds the system beep through the platform's bell or the desktop's bell
// event sound, whichever a player at this desktop hears.
#include "system_beeper.h"

#include <QApplication>
#include <QGuiApplication>
#include <system_error>

#include "canberra_calls.h"
#include "event_sound_beeper.h"

#if defined(KUORINA_HAVE_X11) && QT_CONFIG(xcb)
#include <X11/XKBlib.h>
#define KUORINA_ASK_X11_BELL 1
#endif

namespace kuorina {

BeepRoute chooseBeepRoute(QStringView platformName, bool desktopSoundsX11Bell, bool eventSoundAvailable) {
    if (platformName == u"offscreen" || platformName == u"minimal") return BeepRoute::Silent;
    // Qt's beep plays the system alert sound on these.
    if (platformName == u"windows" || platformName == u"cocoa") return BeepRoute::PlatformBell;
    if (platformName == u"xcb") {
        if (desktopSoundsX11Bell || !eventSoundAvailable) return BeepRoute::PlatformBell;
        return BeepRoute::EventSound;
    }
    return eventSoundAvailable ? BeepRoute::EventSound : BeepRoute::Silent;
}

namespace {

#ifdef KUORINA_ASK_X11_BELL
// A window manager or settings daemon that plays the bell itself turns the
// server's audible bell off and listens for the bell notifications instead.
bool desktopSoundsX11Bell() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return false;
    XkbDescPtr keyboard = XkbAllocKeyboard();
    if (!keyboard) return false;
    bool handled = false;
    if (XkbGetControls(display, XkbControlsEnabledMask, keyboard) == Success && keyboard->ctrls)
        handled = (keyboard->ctrls->enabled_ctrls & XkbAudibleBellMask) == 0;
    XkbFreeKeyboard(keyboard, 0, True);
    return handled;
}
#else
bool desktopSoundsX11Bell() { return false; }
#endif

}  // namespace

SystemBeeper::SystemBeeper() = default;

SystemBeeper::~SystemBeeper() = default;

EventSoundBeeper* SystemBeeper::eventSound() const {
    if (!eventSoundLoaded_) {
        eventSoundLoaded_ = true;
        if (std::unique_ptr<EventSoundCalls> calls = loadCanberraCalls()) {
            try {
                eventSound_ = std::make_unique<EventSoundBeeper>(std::move(calls));
            } catch (const std::system_error&) {
                // No thread to play on: the beep is silent.
            }
        }
    }
    return eventSound_.get();
}

BeepRoute SystemBeeper::route() const {
    const QString platform = QGuiApplication::platformName();
    const bool x11BellSounded = platform == u"xcb" && desktopSoundsX11Bell();
    return chooseBeepRoute(platform, x11BellSounded, eventSound() != nullptr);
}

void SystemBeeper::beep() {
    switch (route()) {
        case BeepRoute::PlatformBell: QApplication::beep(); break;
        case BeepRoute::EventSound: eventSound()->beep(); break;
        case BeepRoute::Silent: break;
    }
}

}  // namespace kuorina
