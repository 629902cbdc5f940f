// How long the system's default beep lasts, from the header of the wave
// file the player has set for it in the sound scheme.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>

namespace kuorina {

// Taken when the sound's file cannot be read or names no length; about as
// long as the short sounds Windows ships for its beep.
inline constexpr DWORD USUAL_BEEP_MILLISECONDS = 600;
// A longer sound the player has chosen delays the next beep no more than this.
inline constexpr DWORD LONGEST_BEEP_WAIT_MILLISECONDS = 2000;

// The length of the sound of a RIFF wave file that begins with `start` (its
// "fmt " and "data" chunk headers within it), rounded up; nothing for
// anything else.
std::optional<DWORD> waveMilliseconds(std::span<const std::uint8_t> start);

// The length of the sound set for the default beep (the ".Default" event of
// the current scheme), at most LONGEST_BEEP_WAIT_MILLISECONDS.
DWORD defaultBeepMilliseconds();

}  // namespace kuorina
