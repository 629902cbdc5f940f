// Plays the bell's event sound on a detached thread that owns, with the
// beeper, everything it touches, so the beeper can go without joining it.
#include "event_sound_beeper.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace kuorina {

struct EventSoundBeeper::Shared {
    explicit Shared(std::unique_ptr<EventSoundCalls> soundCalls) : calls(std::move(soundCalls)) {}

    std::unique_ptr<EventSoundCalls> calls;
    std::mutex mutex;
    std::condition_variable changed;
    int pending = 0;
    bool stopping = false;   // the beeper is going
    bool abandoned = false;  // and has stopped waiting for the thread
    bool closing = false;    // the thread is closing the sound
    bool closed = false;     // and has closed it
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
    shared->closing = true;
    shared->changed.notify_all();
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
    // The thread comes to the close at once unless a call holds it; the close
    // then has the whole wait, however quickly the thread got there.
    const bool closing = shared_->changed.wait_for(lock, closingWait_, [this] { return shared_->closing; });
    if (!closing || !shared_->changed.wait_for(lock, closingWait_, [this] { return shared_->closed; })) {
        shared_->abandoned = true;
    }
}

void EventSoundBeeper::beep() {
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->pending < MAX_PENDING) ++shared_->pending;
    }
    shared_->changed.notify_all();
}

}  // namespace kuorina
