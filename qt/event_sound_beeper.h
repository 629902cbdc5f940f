// The desktop's event sound for a bell, played on a thread of its own, so
// that neither a beep nor the end of the program waits for the sound server.
#pragma once

#include <chrono>
#include <memory>

#include "beeper.h"

namespace kuorina {

// The calls that sound the bell: libcanberra's in the program. Each may wait
// for the sound server as long as it likes; all of them run on the beeper's
// own thread, one at a time.
class EventSoundCalls {
public:
    virtual ~EventSoundCalls() = default;
    virtual void open() = 0;   // once, before the first play
    // Returns when the sound has ended, so that the next starts after it:
    // two sounds at once are heard as one, or cut each other off.
    virtual void play() = 0;
    virtual void close() = 0;  // once, after the last play, unless the program ended first
};

class EventSoundBeeper final : public Beeper {
public:
    // Long enough for a sound server that answers to close the sound.
    static constexpr std::chrono::milliseconds CLOSING_WAIT{200};

    // Throws std::system_error when no thread can be started.
    explicit EventSoundBeeper(std::unique_ptr<EventSoundCalls> calls,
                              std::chrono::milliseconds closingWait = CLOSING_WAIT);
    // Waits at most `closingWait` for the thread to come to the close (at
    // once, unless a call holds it), and `closingWait` for the close itself.
    // A thread still inside a call then goes on alone, holding all it uses,
    // and never calls the sound library again; the program's end takes it down.
    ~EventSoundBeeper() override;
    EventSoundBeeper(const EventSoundBeeper&) = delete;
    EventSoundBeeper& operator=(const EventSoundBeeper&) = delete;

    // Returns at once; the sound follows on the beeper's thread.
    void beep() override;

private:
    struct Shared;
    // The thread's whole life; it holds `shared` for as long as it runs.
    static void playUntilStopped(const std::shared_ptr<Shared>& shared);

    std::shared_ptr<Shared> shared_;
    std::chrono::milliseconds closingWait_;
};

}  // namespace kuorina
