// Plays the bell's event sound through libcanberra and waits for its end.
#include "canberra_calls.h"

#include <condition_variable>
#include <mutex>

#include "app_identity.h"

#if __has_include(<dlfcn.h>)
#include <dlfcn.h>
#define KUORINA_HAVE_DLOPEN 1
#endif

namespace kuorina {
namespace {

// The end of one sound, shared by the play that waits for it and the
// library's thread that reports it; whichever lets go last frees it, so a
// report after the play gave up touches nothing freed.
struct SoundEnd {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
};

void reportEnd(void* /*context*/, std::uint32_t /*id*/, int /*error*/, void* userdata) {
    const std::unique_ptr<std::shared_ptr<SoundEnd>> end(static_cast<std::shared_ptr<SoundEnd>*>(userdata));
    {
        std::lock_guard lock((*end)->mutex);
        (*end)->done = true;
    }
    (*end)->ended.notify_all();
}

class CanberraCalls final : public EventSoundCalls {
public:
    CanberraCalls(const CanberraFunctions& functions, std::chrono::milliseconds longestSound)
        : functions_(functions), longestSound_(longestSound) {}

    void open() override {
        if (functions_.create(&context_) != 0) context_ = nullptr;
        if (context_) {
            functions_.changeProps(context_, "application.name", APPLICATION_TITLE, "application.id", APPLICATION_ID,
                                   "application.icon_name", APPLICATION_ID, static_cast<const char*>(nullptr));
        }
        if (functions_.createProperties(&properties_) != 0) properties_ = nullptr;
        if (properties_) {
            // The theme looks the name up and falls back along its dashes, to
            // "bell-window" and then "bell".
            functions_.setProperty(properties_, "event.id", "bell-window-system");
            functions_.setProperty(properties_, "event.description", "beep");
            functions_.setProperty(properties_, "canberra.cache-control", "permanent");
        }
    }

    void play() override {
        if (!context_ || !properties_) return;
        const auto end = std::make_shared<SoundEnd>();
        auto* reported = new std::shared_ptr<SoundEnd>(end);  // the library's thread frees it
        if (functions_.playFull(context_, 0, properties_, reportEnd, reported) != 0) {
            delete reported;  // no report follows a failure
            return;
        }
        std::unique_lock lock(end->mutex);
        end->ended.wait_for(lock, longestSound_, [&] { return end->done; });
    }

    void close() override {
        if (properties_) functions_.destroyProperties(properties_);
        if (context_) functions_.destroy(context_);
        properties_ = nullptr;
        context_ = nullptr;
    }

private:
    CanberraFunctions functions_;
    std::chrono::milliseconds longestSound_;
    void* context_ = nullptr;
    void* properties_ = nullptr;
};

}  // namespace

std::unique_ptr<EventSoundCalls> makeCanberraCalls(const CanberraFunctions& functions,
                                                   std::chrono::milliseconds longestSound) {
    return std::make_unique<CanberraCalls>(functions, longestSound);
}

#ifdef KUORINA_HAVE_DLOPEN

namespace {

template <typename Function>
bool find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

}  // namespace

std::unique_ptr<EventSoundCalls> loadCanberraCalls() {
    // The library stays loaded: its sound drivers may keep threads of their
    // own, and an abandoned call may still be inside it.
    void* library = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    CanberraFunctions functions{};
    const bool found = find(library, "ca_context_create", functions.create) &&
                       find(library, "ca_context_destroy", functions.destroy) &&
                       find(library, "ca_context_change_props", functions.changeProps) &&
                       find(library, "ca_proplist_create", functions.createProperties) &&
                       find(library, "ca_proplist_destroy", functions.destroyProperties) &&
                       find(library, "ca_proplist_sets", functions.setProperty) &&
                       find(library, "ca_context_play_full", functions.playFull);
    return found ? makeCanberraCalls(functions) : nullptr;
}

#else

std::unique_ptr<EventSoundCalls> loadCanberraCalls() { return nullptr; }

#endif

}  // namespace kuorina
