// The game clock: seconds counted by timer ticks, and the text they make.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "outcome.h"

namespace kuorina {

inline constexpr int CLOCK_PERIOD_MS = 1000;

// Owns no timer: each operation that changes the period reports
// Field::ClockPeriod, and the caller hands clockPeriod() to its timer then.
// The count is the number of ticks handled; wall-clock time is never read.
class GameClock {
public:
    explicit GameClock(std::string timeBoxText = {}) : timeBoxText_(std::move(timeBoxText)) {}

    // A clock as a loaded window's clock stands at `elapsedSeconds`
    // (-1..32767), running or stopped, its time box showing the time text or
    // emptied by a success.
    static GameClock restored(std::int16_t elapsedSeconds, bool running, bool timeBoxCleared);

    std::int16_t elapsedSeconds() const { return elapsedSeconds_; }
    const std::string& timeText() const { return timeText_; }
    int clockPeriod() const { return clockPeriod_; }  // 0 stopped, CLOCK_PERIOD_MS running
    bool running() const { return clockPeriod_ != 0; }
    const std::string& timeBoxText() const { return timeBoxText_; }

    Outcome openClock();     // stopped at -1, as before any puzzle
    Outcome restartClock();  // running from 0
    Outcome tickClock();     // one second more while running; holds at the count's limit
    Outcome stopClock();
    Outcome rebuildTimeText();
    Outcome showTimeText();
    Outcome clearTimeBox();

private:
    Outcome setPeriod(int period);

    std::int16_t elapsedSeconds_ = 0;
    std::string timeText_;
    int clockPeriod_ = 0;
    std::string timeBoxText_;
};

}  // namespace kuorina
