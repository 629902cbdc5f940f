// Timer1: the window's one timer, started and stopped only with the clock's
// period, its ticks arriving as WM_TIMER of the main window.
#pragma once

#include <windows.h>

namespace kuorina {

class ClockTimer {
public:
    static constexpr UINT_PTR ID = 1;

    // The system's SetTimer, or a test's stand-in.
    using StartFunction = UINT_PTR(WINAPI*)(HWND, UINT_PTR, UINT, TIMERPROC);

    explicit ClockTimer(HWND window, StartFunction start = &SetTimer) : window_(window), start_(start) {}

    // 0 stops the timer; any other period (re)starts it from now. False when
    // the system refused to start it (no tick will come).
    bool setPeriod(int milliseconds);

    int period() const { return period_; }
    // How often the timer has been started, for telling a re-arm apart.
    int starts() const { return starts_; }

private:
    HWND window_;
    StartFunction start_;
    int period_ = 0;
    int starts_ = 0;
};

}  // namespace kuorina
