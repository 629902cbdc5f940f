// libcanberra's calls for the bell's event sound: each play lasts as long as
// its sound, so that two beeps in a row are heard as two.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "event_sound_beeper.h"

namespace kuorina {

// The few libcanberra functions the bell uses, as the library declares them
// (contexts and property lists are opaque to us).
struct CanberraFunctions {
    // Called on one of the library's threads when a sound has ended, played
    // out, cancelled or failed.
    using FinishedFn = void (*)(void* context, std::uint32_t id, int error, void* userdata);

    int (*create)(void** context);
    int (*destroy)(void* context);
    int (*changeProps)(void* context, ...);
    int (*createProperties)(void** properties);
    int (*destroyProperties)(void* properties);
    int (*setProperty)(void* properties, const char* key, const char* value);
    // Starts the sound and returns; `finished` follows unless this fails.
    int (*playFull)(void* context, std::uint32_t id, void* properties, FinishedFn finished, void* userdata);
};

// How long a play waits at most for its sound to end: a sound server that
// never says so holds the next beep back no longer than this.
inline constexpr std::chrono::milliseconds LONGEST_BELL_SOUND{2000};

// The bell through these functions. Each play returns when its sound has
// ended, so the beeper's thread starts the next one after it.
std::unique_ptr<EventSoundCalls> makeCanberraCalls(const CanberraFunctions& functions,
                                                   std::chrono::milliseconds longestSound = LONGEST_BELL_SOUND);

// libcanberra's own, looked up at run time so that the program neither links
// it nor needs it installed; null where it cannot be loaded.
std::unique_ptr<EventSoundCalls> loadCanberraCalls();

}  // namespace kuorina
