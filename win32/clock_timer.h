// Timer1: the window's one timer, started and stopped only with the clock's
// period, its ticks arriving as WM_TIMER of the main window.
#pragma once

#include <windows.h>

namespace kuorina {

class ClockTimer {
public:
    static constexpr UINT_PTR ID = 1;

    explicit ClockTimer(HWND window) : window_(window) {}

    // 0 stops the timer; any other period (re)starts it from now.
    void setPeriod(int milliseconds);

    int period() const { return period_; }
    // How often the timer has been started, for telling a re-arm apart.
    int starts() const { return starts_; }

private:
    HWND window_;
    int period_ = 0;
    int starts_ = 0;
};

}  // namespace kuorina
