// The clock's operations: what each reports, and the count at its limit.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game_clock.h"
#include "game_fixture.h"
#include "outcome.h"

namespace kuorina {
namespace {

TEST(GameClock, KeepsTheDesignTextUntilOpened) {
    GameClock clock("typed");
    EXPECT_EQ(clock.timeBoxText(), "typed");
    EXPECT_EQ(clock.openClock(), (Outcome{Field::ClockPeriod | Field::TimeBoxText, 0}));
    EXPECT_EQ(clock.clockPeriod(), 0);
    EXPECT_FALSE(clock.running());
    EXPECT_EQ(clock.elapsedSeconds(), -1);
    EXPECT_EQ(clock.timeText(), "-1:-1:-1");
    EXPECT_EQ(clock.timeBoxText(), "-1:-1:-1");
}

TEST(GameClock, RestartRunsFromZeroAndTicksShowEachSecond) {
    GameClock clock;
    (void)clock.openClock();
    EXPECT_EQ(clock.restartClock(), (Outcome{Field::ClockPeriod | Field::TimeBoxText, 0}));
    EXPECT_EQ(clock.clockPeriod(), 1000);
    EXPECT_TRUE(clock.running());
    EXPECT_EQ(clock.timeBoxText(), " 0: 0: 0");

    EXPECT_EQ(clock.tickClock(), (Outcome{Field::TimeBoxText, 0}));
    EXPECT_EQ(clock.elapsedSeconds(), 1);
    EXPECT_EQ(clock.timeText(), " 0: 0: 1");
    EXPECT_EQ(clock.timeBoxText(), " 0: 0: 1");

    // Restarting a running clock starts the count again.
    (void)clock.tickClock();
    (void)clock.restartClock();
    EXPECT_EQ(clock.elapsedSeconds(), 0);
    EXPECT_EQ(clock.timeBoxText(), " 0: 0: 0");
    EXPECT_EQ(clock.clockPeriod(), 1000);
}

TEST(GameClock, StopKeepsTheCountAndBothTexts) {
    GameClock clock;
    (void)clock.restartClock();
    for (int k = 0; k < 65; ++k) (void)clock.tickClock();
    EXPECT_EQ(clock.stopClock(), (Outcome{Field::ClockPeriod, 0}));
    EXPECT_EQ(clock.clockPeriod(), 0);
    EXPECT_EQ(clock.elapsedSeconds(), 65);
    EXPECT_EQ(clock.timeText(), " 0: 1: 5");
    EXPECT_EQ(clock.timeBoxText(), " 0: 1: 5");
}

TEST(GameClock, ATickOnAStoppedClockChangesNothing) {
    GameClock clock;
    (void)clock.openClock();
    EXPECT_EQ(clock.tickClock(), Outcome{});
    EXPECT_EQ(clock.elapsedSeconds(), -1);
    EXPECT_EQ(clock.timeBoxText(), "-1:-1:-1");

    (void)clock.restartClock();
    (void)clock.tickClock();
    (void)clock.stopClock();
    (void)clock.clearTimeBox();
    // A tick the timer had queued before it was stopped.
    EXPECT_EQ(clock.tickClock(), Outcome{});
    EXPECT_EQ(clock.elapsedSeconds(), 1);
    EXPECT_EQ(clock.timeText(), " 0: 0: 1");
    EXPECT_EQ(clock.timeBoxText(), "");
}

TEST(GameClock, RebuildIsNotShownUntilShowAndClearEmptiesTheBox) {
    GameClock clock;
    (void)clock.restartClock();
    (void)clock.tickClock();
    EXPECT_EQ(clock.clearTimeBox(), (Outcome{Field::TimeBoxText, 0}));
    EXPECT_EQ(clock.timeBoxText(), "");
    EXPECT_EQ(clock.rebuildTimeText(), Outcome{});
    EXPECT_EQ(clock.timeBoxText(), "");
    EXPECT_EQ(clock.showTimeText(), (Outcome{Field::TimeBoxText, 0}));
    EXPECT_EQ(clock.timeBoxText(), " 0: 0: 1");
}

TEST(GameClock, CountsTicksAndHoldsAtItsLimitNeverNegative) {
    const std::map<int, std::string> shownAfter{
        {59, " 0: 0: 59"},   {60, " 0: 1: 0"},     {3599, " 0: 59: 59"}, {3600, " 1: 0: 0"},
        {32766, " 9: 6: 6"}, {32767, " 9: 6: 7"},  {32768, " 9: 6: 7"},  {33000, " 9: 6: 7"},
    };
    GameClock clock;
    (void)clock.restartClock();
    int previous = clock.elapsedSeconds();
    for (int tick = 1; tick <= 33000; ++tick) {
        (void)clock.tickClock();
        ASSERT_GE(clock.elapsedSeconds(), previous) << "after tick " << tick;
        previous = clock.elapsedSeconds();
        if (const auto expected = shownAfter.find(tick); expected != shownAfter.end()) {
            EXPECT_EQ(clock.timeBoxText(), expected->second) << "after tick " << tick;
        }
    }
    EXPECT_EQ(clock.elapsedSeconds(), 32767);
    EXPECT_EQ(clock.timeText(), " 9: 6: 7");
}

}  // namespace
}  // namespace kuorina
