/*
 * Checks the conversion between local date-times and seconds: valid ones survive the round trip,
 * and impossible ones give no value.
 */
#include "store/FreeMovesCountdown.h"

#include <gtest/gtest.h>

namespace {

using store::FreeMovesCountdown;

TEST(FreeMovesCountdownDateTest, LocalDateTimesRoundTripAndImpossibleOnesAreRejected) {
    using DT = FreeMovesCountdown::DateTime;
    for (const DT& t : {DT{1970, 1, 1, 0, 0, 0}, DT{2027, 1, 1, 0, 0, 0}, DT{2028, 2, 29, 23, 59, 59},
                        DT{2027, 12, 31, 10, 15, 20}, DT{1969, 12, 31, 23, 0, 1}}) {
        auto seconds = FreeMovesCountdown::toSeconds(t);
        ASSERT_TRUE(seconds.has_value());
        EXPECT_EQ(FreeMovesCountdown::toDateTime(*seconds), t);
    }
    // The 57 years since 1970 hold 14 leap days, so 57 * 365 + 14 = 20819 days of 86400 seconds,
    // with no time zone applied.
    EXPECT_EQ(FreeMovesCountdown::toSeconds(DT{2027, 1, 1, 0, 0, 0}), 1798761600);
    for (const DT& bad : {DT{2027, 2, 29, 0, 0, 0}, DT{2027, 4, 31, 0, 0, 0}, DT{2027, 13, 1, 0, 0, 0},
                          DT{2027, 0, 1, 0, 0, 0}, DT{2027, 1, 0, 0, 0, 0}, DT{2027, 1, 1, 24, 0, 0},
                          DT{2027, 1, 1, 0, 60, 0}, DT{2027, 1, 1, 0, 0, -1}})
        EXPECT_FALSE(FreeMovesCountdown::toSeconds(bad).has_value());
}

}  // namespace
