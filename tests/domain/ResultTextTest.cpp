// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "domain/RankingRowText.h"
#include "domain/ResultMessages.h"

namespace domain {
namespace {

// Table-driven tests check three things: how a ranking record becomes the four texts of a ranking
// row, how a score and a place pick a result message, and how a score is written out. Each case
// struct pairs its inputs with the expected output. The PrintTo overloads make gtest list a row
// case by its name and a message case by its score and place. The lambda at the end of the row
// instantiation names each generated test after its case.
struct RowCase {
    const char* name;
    RankingRecord record;
    RankingRowText expected;
};

// Shown by name in test listings.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class RowTextTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowTextTest, ShowsTheRecordAsThePupilReadsIt) {
    EXPECT_EQ(rowText(GetParam().record), GetParam().expected);
}

// Negative seconds take a minute: 3 min −5 s shows as 2 and 55. At the extremes, −32768 and −32768
// give −32769 and −32708, shown without wrapping. With 59 minutes only the name shows, even when
// the seconds are negative.
INSTANTIATE_TEST_SUITE_P(
    Rows, RowTextTest,
    ::testing::Values(
        RowCase{"EmptyEntryIsAnEmptyRow", defaultRecord(), {"", "", "", ""}},
        RowCase{"FiftyNineMinutesShowsTheNameOnly",
                {QStringLiteral("ゆき"), 59, 3, 90},
                {QStringLiteral("ゆき"), "", "", ""}},
        RowCase{"PlainResult",
                {QStringLiteral("けん"), 4, 7, 100},
                {QStringLiteral("けん"), "4", "7", "100"}},
        RowCase{"ZeroesAreDigits",
                {QStringLiteral("　"), 0, 0, 0},
                {QStringLiteral("　"), "0", "0", "0"}},
        RowCase{"NegativeSecondsBorrowAMinute", {"", 3, -5, 80}, {"", "2", "55", "80"}},
        RowCase{"NegativeNumbersHaveAMinusSign", {"", -2, 10, -10}, {"", "-2", "10", "-10"}},
        RowCase{"ExtremeValuesDoNotWrap", {"", -32768, -32768, 0}, {"", "-32769", "-32708", "0"}},
        RowCase{"NegativeSecondsOnFiftyNineMinutesStillBlank", {"", 59, -1, 50}, {"", "", "", ""}}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

struct MessageCase {
    std::int16_t score;
    std::int16_t rank;
    const char16_t* expected;
};

void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << "score " << c.score << ", place " << c.rank;
}

class MessageTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(MessageTest, FollowsTheScoreThenThePlace) {
    const MessageCase& c = GetParam();
    EXPECT_EQ(resultMessage(c.score, c.rank), QString::fromUtf16(c.expected))
        << "score " << c.score << ", place " << c.rank;
}

// At 100 and 90, a place shows in the message and place 0 gives the consolation instead. A score
// of 80 gets one message whatever the place, and 70 and 0 share the last one.
INSTANTIATE_TEST_SUITE_P(
    Messages, MessageTest,
    ::testing::Values(MessageCase{100, 1, u"おめでとう　 1ばんです。"},
                      MessageCase{90, 10, u"おめでとう　 10ばんです。"},
                      MessageCase{100, 0, u"ざんねん・・・つぎはがんばりましょう。"},
                      MessageCase{90, 0, u"ざんねん・・・つぎはがんばりましょう。"},
                      MessageCase{80, 3, u"おしい！　９０てんまで　もうすこし。"},
                      MessageCase{80, 0, u"おしい！　９０てんまで　もうすこし。"},
                      MessageCase{70, 1, u"もうすこし　がんばりましょう。"},
                      MessageCase{0, 1, u"もうすこし　がんばりましょう。"},
                      MessageCase{0, 0, u"もうすこし　がんばりましょう。"}));

// The half-width space before the digits is kept for one-digit and three-digit scores alike.
TEST(ScoreTextTest, BlankBeforeTheDigits) {
    EXPECT_EQ(scoreText(100), QStringLiteral(" 100　てんです。"));
    EXPECT_EQ(scoreText(0), QStringLiteral(" 0　てんです。"));
}

}  // namespace
}  // namespace domain
