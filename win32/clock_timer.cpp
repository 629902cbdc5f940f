// SetTimer with the same id replaces the running timer, so a new period
// always counts from the moment it is set.
#include "clock_timer.h"

namespace kuorina {

bool ClockTimer::setPeriod(int milliseconds) {
    period_ = milliseconds;
    if (milliseconds == 0) {
        KillTimer(window_, ID);
        return true;
    }
    ++starts_;
    return start_(window_, ID, static_cast<UINT>(milliseconds), nullptr) != 0;
}

}  // namespace kuorina
