// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <initializer_list>

#include "domain/QuizResult.h"
#include "domain/RankPlacement.h"
#include "support/RankingLists.h"

namespace domain {
namespace {

using rankinglists::Entry;
using rankinglists::listOf;
using rankinglists::tenOf;

// One row of the placement table. Stored entries and the new result are written score first, then
// minutes, then seconds. The result `{100, 0, 42}` becomes the record `{"?", 0, 42, 100}`.
// `expectedRank` is the 1-based place, and 0 means the result is left out of the list.
struct PlaceCase {
    const char* name;
    RankingList stored;
    NewResult result;
    std::int16_t expectedRank;
};

// Shown by name in test listings.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class PlaceOfTest : public ::testing::TestWithParam<PlaceCase> {};

// The rows pin down the rule. The new result takes the place of the first stored record it beats:
// a higher score, the same score with fewer minutes, or the same minutes with fewer seconds. A
// record that is equal stays above it. Minutes and seconds are compared as stored, so 3:-5 counts
// as slower than 2:58, though it is 175 seconds against 178.
TEST_P(PlaceOfTest, FindsTheFirstRecordBeaten) {
    const PlaceCase& c = GetParam();
    EXPECT_EQ(placeOf(c.stored, c.result), c.expectedRank);
}

// The last lambda turns each row's name into its test name. In the out-of-order row, 80 points
// does not beat the 100 at place 1 but does beat the 40 at place 2, so it gets 2 even though a 90
// sits at place 3. In the extreme row, 30:00 loses to -32768 minutes and to 0 minutes, and beats
// only 32767 minutes, giving 3 with no wrap-around.
INSTANTIATE_TEST_SUITE_P(
    Places, PlaceOfTest,
    ::testing::Values(
        PlaceCase{"DefaultListTakesZeroPointsAtTheLimit", defaultList(), {0, 30, 0}, 1},
        PlaceCase{"DefaultListTakesFullMarks", defaultList(), {100, 0, 1}, 1},
        PlaceCase{"FirstDefaultEntryAtTheLatest",
                  listOf({{100, 1, 0}, {100, 1, 0}, {90, 2, 0}}),
                  {10, 29, 59},
                  4},
        PlaceCase{"EqualScoreAndTimeStaysBelow",
                  listOf({{100, 1, 0}, {100, 2, 0}, {90, 3, 20}, {80, 1, 0}}),
                  {90, 3, 20},
                  4},
        PlaceCase{"FewerMinutesBeatMoreSeconds", listOf({{90, 3, 10}}), {90, 2, 50}, 1},
        PlaceCase{"OneSecondSlowerGoesBelow", listOf({{90, 3, 10}, {50, 1, 0}}), {90, 3, 11}, 2},
        PlaceCase{"FirstBeatenDecidesInAListOutOfOrder",
                  listOf({{100, 1, 0}, {40, 1, 0}, {90, 1, 0}}),
                  {80, 5, 0},
                  2},
        PlaceCase{"NegativeSecondsComparedAsStoredMinutesFirst",
                  listOf({{100, 3, -5}}),  // shown as 2:55
                  {100, 2, 58},
                  1},
        PlaceCase{"NegativeSecondsComparedAsStoredSameMinute",
                  listOf({{100, 3, -5}, {10, 0, 0}}),
                  {100, 3, 0},
                  2},
        PlaceCase{"ExtremeStoredTimesDoNotWrap",
                  listOf({{100, -32768, 0}, {100, 0, -32768}, {100, 32767, 0}}),
                  {100, 30, 0},
                  3},
        PlaceCase{"TenHigherScoresLeaveNoPlace", tenOf({100, 9, 0}), {90, 0, 1}, 0},
        PlaceCase{"TenAsFastLeaveNoPlace", tenOf({100, 2, 30}), {100, 2, 30}, 0}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// Placing at rank 1 writes the new record, named "?", at index 0 and moves every old record down
// one index, so the stored tenth record is gone.
TEST(PlaceResultTest, PlacingFirstMovesTheRestDownAndDropsTheLast) {
    const RankingList stored = tenOf({100, 1, 0});
    const RankingList placed = placeResult(stored, 1, {100, 0, 42});
    EXPECT_EQ(placed[0], (RankingRecord{QStringLiteral("?"), 0, 42, 100}));
    for (std::size_t i = 1; i < 10; ++i)
        EXPECT_EQ(placed[i], stored[i - 1]) << "position " << i + 1;
}

// Rank 10 maps to index 9, so the nine records above it come through unchanged.
TEST(PlaceResultTest, PlacingLastReplacesOnlyTheLast) {
    const RankingList stored = tenOf({100, 1, 0});
    const RankingList placed = placeResult(stored, 10, {70, 12, 3});
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(placed[i], stored[i]) << "position " << i + 1;
    EXPECT_EQ(placed[9], (RankingRecord{QStringLiteral("?"), 12, 3, 70}));
}

// The new record goes to index 2. Old records from index 2 onward move down one, so index 9 ends
// up holding a default record.
TEST(PlaceResultTest, PlacingInTheMiddleKeepsAboveAndShiftsBelow) {
    const RankingList stored = listOf({{100, 1, 0}, {90, 1, 0}, {80, 1, 0}, {70, 1, 0}});
    const RankingList placed = placeResult(stored, 3, {85, 4, 4});
    EXPECT_EQ(placed[0], stored[0]);
    EXPECT_EQ(placed[1], stored[1]);
    EXPECT_EQ(placed[2].name, QStringLiteral("?"));
    EXPECT_EQ(placed[3], stored[2]);
    EXPECT_EQ(placed[4], stored[3]);
    EXPECT_EQ(placed[9], defaultRecord());
}

// `nameResult` takes the same 1-based rank as `placeResult`, so rank 4 renames index 3 and leaves
// every other record, and that record's time and score, untouched.
TEST(NameResultTest, NamesOnlyThePlacedEntry) {
    const RankingList stored = tenOf({100, 1, 0});
    RankingList placed = placeResult(stored, 4, {100, 0, 30});
    const RankingList before = placed;
    nameResult(placed, 4, QStringLiteral("はなこ　やまだ"));
    for (std::size_t i = 0; i < 10; ++i) {
        if (i == 3) {
            EXPECT_EQ(placed[i], (RankingRecord{QStringLiteral("はなこ　やまだ"), 0, 30, 100}));
        } else {
            EXPECT_EQ(placed[i], before[i]) << "position " << i + 1;
        }
    }
}

// The score is 100 less 10 per miss, so 2 misses give 80 and 10 misses give 0.
TEST(ScoreTest, TenPointsLessPerWrongAnswer) {
    EXPECT_EQ(domain::scoreFor(0), 100);
    EXPECT_EQ(domain::scoreFor(2), 80);
    EXPECT_EQ(domain::scoreFor(10), 0);
}

}  // namespace
}  // namespace domain
