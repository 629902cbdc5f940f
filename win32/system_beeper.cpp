// MessageBeep plays asynchronously; the beeper only keeps two of its sounds
// from overlapping, with a timer of a message-only window of its own.
#include "system_beeper.h"

// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>

#include "wave_length.h"

namespace kuorina {
namespace {

constexpr UINT_PTR NEXT_SOUND_TIMER = 1;

}  // namespace

SystemBeeper::SystemBeeper(Sound sound, DWORD soundMilliseconds)
    : sound_(sound), soundMilliseconds_(soundMilliseconds) {
    timerWindow_ = CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (timerWindow_ != nullptr) {
        SetWindowSubclass(timerWindow_, onTimerWindowMessage, 0, reinterpret_cast<DWORD_PTR>(this));
    }
}

SystemBeeper::~SystemBeeper() {
    if (timerWindow_ != nullptr) DestroyWindow(timerWindow_);
}

void SystemBeeper::beep() {
    const ULONGLONG now = GetTickCount64();
    // Without its window the beeper can only sound at once.
    if (timerWindow_ == nullptr || (waiting_ == 0 && now >= quietFrom_)) {
        soundNow();
        return;
    }
    if (++waiting_ == 1) {
        SetTimer(timerWindow_, NEXT_SOUND_TIMER, static_cast<UINT>(std::max<ULONGLONG>(quietFrom_ - now, 1)), nullptr);
    }
}

void SystemBeeper::soundNow() {
    sound_();
    quietFrom_ = GetTickCount64() + soundMilliseconds_;
}

LRESULT CALLBACK SystemBeeper::onTimerWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                    DWORD_PTR beeper) {
    auto& self = *reinterpret_cast<SystemBeeper*>(beeper);
    if (message == WM_TIMER && wParam == NEXT_SOUND_TIMER) {
        KillTimer(window, NEXT_SOUND_TIMER);
        if (self.waiting_ > 0) {
            --self.waiting_;
            self.soundNow();
        }
        if (self.waiting_ > 0) SetTimer(window, NEXT_SOUND_TIMER, self.soundMilliseconds_, nullptr);
        return 0;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

void SystemBeeper::playDefaultSound() { MessageBeep(MB_OK); }

DWORD SystemBeeper::defaultSoundLength() { return defaultBeepMilliseconds(); }

}  // namespace kuorina
