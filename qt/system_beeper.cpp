// Sounds the system beep through the platform's bell or the desktop's bell
// event sound, whichever a player at this desktop hears.
#include "system_beeper.h"

#include <QApplication>
#include <QGuiApplication>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "app_identity.h"

#if __has_include(<dlfcn.h>)
#include <dlfcn.h>
#define KUORINA_HAVE_DLOPEN 1
#endif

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

#ifdef KUORINA_HAVE_DLOPEN

// libcanberra, looked up at run time so that the program neither links it nor
// needs it installed. Its calls may wait for the sound server, so they run on
// a thread of their own and the user-interface thread only queues a request.
class SystemBeeper::EventSound {
public:
    static std::unique_ptr<EventSound> load() {
        void* library = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) return nullptr;
        Api api{reinterpret_cast<CreateFn>(dlsym(library, "ca_context_create")),
                reinterpret_cast<DestroyFn>(dlsym(library, "ca_context_destroy")),
                reinterpret_cast<PropsFn>(dlsym(library, "ca_context_change_props")),
                reinterpret_cast<PlayFn>(dlsym(library, "ca_context_play"))};
        // The library stays loaded: its sound drivers may keep threads of their own.
        if (!api.create || !api.destroy || !api.changeProps || !api.play) return nullptr;
        return std::unique_ptr<EventSound>(new EventSound(api));
    }

    ~EventSound() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        worker_.join();
    }

    void play() {
        {
            std::lock_guard lock(mutex_);
            // A sound server that stalls must not release a burst of old
            // beeps when it wakes: a few queued ones stand for all.
            if (pending_ < MAX_PENDING) ++pending_;
        }
        wake_.notify_one();
    }

private:
    static constexpr int MAX_PENDING = 3;

    using CreateFn = int (*)(void** context);
    using DestroyFn = int (*)(void* context);
    using PropsFn = int (*)(void* context, ...);
    using PlayFn = int (*)(void* context, std::uint32_t id, ...);
    struct Api {
        CreateFn create;
        DestroyFn destroy;
        PropsFn changeProps;
        PlayFn play;
    };

    explicit EventSound(Api api) : api_(api), worker_([this] { run(); }) {}

    void run() {
        void* context = nullptr;
        if (api_.create(&context) != 0) context = nullptr;
        if (context) {
            api_.changeProps(context, "application.name", APPLICATION_TITLE, "application.id", APPLICATION_ID,
                             "application.icon_name", APPLICATION_ID, static_cast<const char*>(nullptr));
        }
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || pending_ > 0; });
            if (stopping_) break;
            --pending_;
            lock.unlock();
            // The theme looks the name up and falls back along its dashes,
            // to "bell-window" and then "bell".
            if (context) {
                api_.play(context, 0, "event.id", "bell-window-system", "event.description", "beep",
                          "canberra.cache-control", "permanent", static_cast<const char*>(nullptr));
            }
            lock.lock();
        }
        lock.unlock();
        if (context) api_.destroy(context);
    }

    Api api_;
    std::mutex mutex_;
    std::condition_variable wake_;
    int pending_ = 0;
    bool stopping_ = false;
    std::thread worker_;  // last, so it starts once everything above exists
};

#else

class SystemBeeper::EventSound {
public:
    static std::unique_ptr<EventSound> load() { return nullptr; }
    void play() {}
};

#endif

SystemBeeper::SystemBeeper() = default;

SystemBeeper::~SystemBeeper() = default;

SystemBeeper::EventSound* SystemBeeper::eventSound() const {
    if (!eventSoundLoaded_) {
        eventSound_ = EventSound::load();
        eventSoundLoaded_ = true;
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
        case BeepRoute::EventSound: eventSound()->play(); break;
        case BeepRoute::Silent: break;
    }
}

}  // namespace kuorina
