// The clock's operations, each reporting the shown fields it assigned.
#include "game_clock.h"

#include <limits>

#include "time_text.h"

namespace kuorina {

GameClock GameClock::restored(std::int16_t elapsedSeconds, bool running, bool timeBoxCleared) {
    GameClock clock;
    clock.elapsedSeconds_ = elapsedSeconds;
    clock.clockPeriod_ = running ? CLOCK_PERIOD_MS : 0;
    (void)clock.rebuildTimeText();
    if (!timeBoxCleared) (void)clock.showTimeText();
    return clock;
}

Outcome GameClock::setPeriod(int period) {
    clockPeriod_ = period;
    return {Field::ClockPeriod};
}

Outcome GameClock::openClock() {
    Outcome outcome = setPeriod(0);
    elapsedSeconds_ = -1;
    outcome |= rebuildTimeText();
    outcome |= showTimeText();
    return outcome;
}

Outcome GameClock::restartClock() {
    elapsedSeconds_ = 0;
    Outcome outcome = setPeriod(CLOCK_PERIOD_MS);
    outcome |= rebuildTimeText();
    outcome |= showTimeText();
    return outcome;
}

Outcome GameClock::tickClock() {
    // A timer may deliver a tick it had already queued when the clock
    // stopped (after the tenth miss, or a success); a stopped clock counts
    // nothing, so the time shown stays the time the game ended at.
    if (!running()) return {};
    // 32767 s is past nine hours; the count stays there rather than wrap
    // round to a negative time.
    if (elapsedSeconds_ < std::numeric_limits<std::int16_t>::max()) ++elapsedSeconds_;
    Outcome outcome = rebuildTimeText();
    outcome |= showTimeText();
    return outcome;
}

Outcome GameClock::stopClock() { return setPeriod(0); }

Outcome GameClock::rebuildTimeText() {
    timeText_ = formatElapsed(elapsedSeconds_);
    return {};  // the stored text is not shown until showTimeText
}

Outcome GameClock::showTimeText() {
    timeBoxText_ = timeText_;
    return {Field::TimeBoxText};
}

Outcome GameClock::clearTimeBox() {
    timeBoxText_.clear();
    return {Field::TimeBoxText};
}

}  // namespace kuorina
