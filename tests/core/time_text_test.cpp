// The elapsed-time text over the values a game meets and its extremes.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "case_names.h"
#include "time_text.h"

namespace kuorina {
namespace {

struct TimeTextCase {
    std::int16_t seconds;
    std::string text;
};

void PrintTo(const TimeTextCase& c, std::ostream* out) { *out << c.seconds << " s"; }

class FormatElapsed : public testing::TestWithParam<TimeTextCase> {};

TEST_P(FormatElapsed, GivesTheSignReservingUnpaddedText) {
    EXPECT_EQ(formatElapsed(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, FormatElapsed,
                         testing::Values(TimeTextCase{-1, "-1:-1:-1"}, TimeTextCase{0, " 0: 0: 0"},
                                         TimeTextCase{1, " 0: 0: 1"}, TimeTextCase{59, " 0: 0: 59"},
                                         TimeTextCase{60, " 0: 1: 0"}, TimeTextCase{65, " 0: 1: 5"},
                                         TimeTextCase{600, " 0: 10: 0"}, TimeTextCase{3599, " 0: 59: 59"},
                                         TimeTextCase{3600, " 1: 0: 0"}, TimeTextCase{3661, " 1: 1: 1"},
                                         TimeTextCase{32767, " 9: 6: 7"},
                                         // Negative counts never occur in play but are defined.
                                         TimeTextCase{-61, "-1:-2:-1"}, TimeTextCase{-3601, "-2:-1:-1"},
                                         TimeTextCase{-32768, "-10:-7:-8"}),
                         [](const testing::TestParamInfo<TimeTextCase>& info) {
                             return case_names::spelledAsName(std::to_string(info.param.seconds)) + "Seconds";
                         });

}  // namespace
}  // namespace kuorina
