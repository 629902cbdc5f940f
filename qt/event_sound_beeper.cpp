// Plays the bell's event sound on a detached thread that owns, with the
// beeper, everything it touches, so the beeper can go without joining it.
#include "event_sound_beeper.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>

#include "app_identity.h"

#if __has_include(<dlfcn.h>)
#include <dlfcn.h>
#define KUORINA_HAVE_DLOPEN 1
#endif

namespace kuorina {

struct EventSoundBeeper::Shared {
    explicit Shared(std::unique_ptr<EventSoundCalls> soundCalls) : calls(std::move(soundCalls)) {}

    std::unique_ptr<EventSoundCalls> calls;
    std::mutex mutex;
    std::condition_variable changed;
    int pending = 0;
    bool stopping = false;   // the beeper is going
    bool abandoned = false;  // and has stopped waiting for the thread
    bool closed = false;     // the thread has closed the sound
};

namespace {

// A sound server that stalls must not release a burst of old beeps when it
// wakes: a few queued ones stand for all.
constexpr int MAX_PENDING = 3;

}  // namespace

void EventSoundBeeper::playUntilStopped(const std::shared_ptr<Shared>& shared) {
    shared->calls->open();
    std::unique_lock lock(shared->mutex);
    for (;;) {
        shared->changed.wait(lock, [&] { return shared->stopping || shared->pending > 0; });
        if (shared->stopping) break;
        --shared->pending;
        lock.unlock();
        shared->calls->play();
        lock.lock();
    }
    // Given up on, the program is ending: the sound library's own state may
    // already be going, so leave it alone.
    if (shared->abandoned) return;
    lock.unlock();
    shared->calls->close();
    lock.lock();
    shared->closed = true;
    shared->changed.notify_all();
}

EventSoundBeeper::EventSoundBeeper(std::unique_ptr<EventSoundCalls> calls, std::chrono::milliseconds closingWait)
    : shared_(std::make_shared<Shared>(std::move(calls))), closingWait_(closingWait) {
    std::thread([shared = shared_] { playUntilStopped(shared); }).detach();
}

EventSoundBeeper::~EventSoundBeeper() {
    std::unique_lock lock(shared_->mutex);
    shared_->stopping = true;
    shared_->changed.notify_all();
    if (!shared_->changed.wait_for(lock, closingWait_, [this] { return shared_->closed; })) shared_->abandoned = true;
}

void EventSoundBeeper::beep() {
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->pending < MAX_PENDING) ++shared_->pending;
    }
    shared_->changed.notify_all();
}

#ifdef KUORINA_HAVE_DLOPEN

namespace {

class CanberraCalls final : public EventSoundCalls {
public:
    using CreateFn = int (*)(void** context);
    using DestroyFn = int (*)(void* context);
    using PropsFn = int (*)(void* context, ...);
    using PlayFn = int (*)(void* context, std::uint32_t id, ...);

    CanberraCalls(CreateFn create, DestroyFn destroy, PropsFn changeProps, PlayFn play)
        : create_(create), destroy_(destroy), changeProps_(changeProps), play_(play) {}

    void open() override {
        if (create_(&context_) != 0) context_ = nullptr;
        if (context_) {
            changeProps_(context_, "application.name", APPLICATION_TITLE, "application.id", APPLICATION_ID,
                         "application.icon_name", APPLICATION_ID, static_cast<const char*>(nullptr));
        }
    }

    void play() override {
        // The theme looks the name up and falls back along its dashes, to
        // "bell-window" and then "bell".
        if (context_) {
            play_(context_, 0, "event.id", "bell-window-system", "event.description", "beep",
                  "canberra.cache-control", "permanent", static_cast<const char*>(nullptr));
        }
    }

    void close() override {
        if (context_) destroy_(context_);
        context_ = nullptr;
    }

private:
    CreateFn create_;
    DestroyFn destroy_;
    PropsFn changeProps_;
    PlayFn play_;
    void* context_ = nullptr;
};

}  // namespace

std::unique_ptr<EventSoundCalls> loadCanberraCalls() {
    // The library stays loaded: its sound drivers may keep threads of their
    // own, and an abandoned call may still be inside it.
    void* library = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    const auto create = reinterpret_cast<CanberraCalls::CreateFn>(dlsym(library, "ca_context_create"));
    const auto destroy = reinterpret_cast<CanberraCalls::DestroyFn>(dlsym(library, "ca_context_destroy"));
    const auto changeProps = reinterpret_cast<CanberraCalls::PropsFn>(dlsym(library, "ca_context_change_props"));
    const auto play = reinterpret_cast<CanberraCalls::PlayFn>(dlsym(library, "ca_context_play"));
    if (!create || !destroy || !changeProps || !play) return nullptr;
    return std::make_unique<CanberraCalls>(create, destroy, changeProps, play);
}

#else

std::unique_ptr<EventSoundCalls> loadCanberraCalls() { return nullptr; }

#endif

}  // namespace kuorina
