// The system beep on Windows: the system's default sound, as the player has
// set it. A beep asked for while the last one still sounds waits until that
// one has ended, on a timer, so that the two beeps of one click are heard
// as two: the system cuts a sound short when the next one starts.
#pragma once

#include <windows.h>

#include "beeper.h"

namespace kuorina {

class SystemBeeper final : public Beeper {
public:
    // Starts a sound and returns at once.
    using Sound = void (*)();

    // `soundMilliseconds`: how long one sound lasts.
    explicit SystemBeeper(Sound sound = &playDefaultSound, DWORD soundMilliseconds = defaultSoundLength());
    ~SystemBeeper() override;
    SystemBeeper(const SystemBeeper&) = delete;
    SystemBeeper& operator=(const SystemBeeper&) = delete;

    // Sounds now, or once the sounds before it have ended; never waits. The
    // waiting ones sound from the thread's message loop.
    void beep() override;

    static void playDefaultSound();
    // The length of the sound the player has set for the system's default
    // beep, read from its wave file, or a usual length when that is unknown.
    static DWORD defaultSoundLength();

private:
    static LRESULT CALLBACK onTimerWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                                 UINT_PTR, DWORD_PTR beeper);
    void soundNow();

    Sound sound_;
    DWORD soundMilliseconds_;
    HWND timerWindow_ = nullptr;  // a message-only window whose timer sounds the waiting beeps
    int waiting_ = 0;
    ULONGLONG quietFrom_ = 0;  // GetTickCount64() when the last sound ends
};

}  // namespace kuorina
