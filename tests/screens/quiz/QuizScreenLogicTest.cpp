// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QStringList>
#include <string>
#include <vector>

#include "domain/AnswerEntry.h"
#include "domain/QuizClock.h"
#include "screens/quiz/HintText.h"
#include "storage/ShiftJis.h"

using namespace domain;
using namespace screens;

namespace {

// Wraps the time past midnight, so a run started at 23:58:00.500 reads 00:03:00.500 five minutes
// later.
QTime at(int msOfDay) { return QTime::fromMSecsSinceStartOfDay(msOfDay % (24 * 3600 * 1000)); }

}  // namespace

// ---------------------------------------------------------------- the clock

struct ReadingCase {
    QTime start;
    QTime now;
    const char* shown;
    int minutes;
    int seconds;
};

class ClockReadingTest : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(ClockReadingTest, ShowsAndHandsOnTheElapsedTime) {
    const ReadingCase& c = GetParam();
    QuizClock clock;
    clock.start(c.start);
    const ClockReading reading = clock.read(c.now);
    EXPECT_EQ(reading.shownTime.toStdString(), c.shown);
    EXPECT_EQ(reading.elapsedMin, c.minutes);
    EXPECT_EQ(reading.elapsedSec, c.seconds);
}

// The 999 ms case shows that milliseconds never count, and the last case that the hour is shown
// but not handed on in the minutes.
INSTANTIATE_TEST_SUITE_P(
    Readings, ClockReadingTest,
    ::testing::Values(
        ReadingCase{QTime(10, 0, 0), QTime(10, 0, 0, 999), "0:00:00", 0, 0},
        ReadingCase{QTime(10, 0, 30), QTime(10, 1, 10), "0:00:40", 0, 40},
        // Minutes corrected before seconds: -40 s and -59 min give 1 min, then 0 min 20 s.
        ReadingCase{QTime(10, 59, 50), QTime(11, 0, 10), "0:00:20", 0, 20},
        ReadingCase{QTime(10, 4, 59), QTime(10, 7, 34), "0:02:35", 2, 35},
        ReadingCase{QTime(9, 45, 0), QTime(10, 15, 0), "0:30:00", 30, 0},
        ReadingCase{QTime(23, 59, 50), QTime(0, 0, 10), "0:00:20", 0, 20},
        ReadingCase{QTime(23, 40, 10), QTime(0, 5, 9), "0:24:59", 24, 59},
        ReadingCase{QTime(8, 0, 0), QTime(9, 2, 3), "1:02:03", 2, 3}));

// Only the minutes are compared with the limit, so 4:59 is not enough while 5:00 and anything
// later is.
TEST(ClockTest, LimitFallsDueWhenTheMinutesReachIt) {
    EXPECT_FALSE(limitReached({QString(), 4, 59}, 5));
    EXPECT_TRUE(limitReached({QString(), 5, 0}, 5));
    // Minutes already past the limit (the computer slept through it) end the test as well.
    EXPECT_TRUE(limitReached({QString(), 7, 12}, 5));
}

TEST(ClockTest, SleepsUntilTheNextWholeSecond) {
    // A whole second gives a full 1000, not 0, so every sleep moves time forward, as the schedule
    // test requires.
    EXPECT_EQ(QuizClock::msUntilNextSecond(QTime(10, 0, 0, 0)), 1000);
    EXPECT_EQ(QuizClock::msUntilNextSecond(QTime(10, 0, 0, 250)), 750);
    EXPECT_EQ(QuizClock::msUntilNextSecond(QTime(10, 0, 0, 999)), 1);
}

// A clock woken only at whole seconds sees every reading that one woken every millisecond
// sees, and reaches the limit at the same moment with the same time.
class ClockScheduleTest : public ::testing::TestWithParam<int> {};

// One clock serves both runs; it reads only the time passed in, so a second run from the same
// start sees the same readings.
TEST_P(ClockScheduleTest, WakingEachSecondRecordsWhatWakingEachMillisecondDoes) {
    const int startMs = GetParam();
    constexpr int kLimitMinutes = 5;
    QuizClock clock;
    clock.start(at(startMs));

    struct Run {
        std::vector<std::string> shown;
        int gradedAt = -1;
        ClockReading graded;
    };
    // Stores a text only when it differs from the last one, so the list counts changes, and
    // returns true once the limit is due, ending the run there.
    auto record = [&](Run& run, int t) {
        const ClockReading reading = clock.read(at(t));
        const std::string text = reading.shownTime.toStdString();
        if (run.shown.empty() || run.shown.back() != text) run.shown.push_back(text);
        if (!limitReached(reading, kLimitMinutes)) return false;
        run.gradedAt = t;
        run.graded = reading;
        return true;
    };

    Run everyMs;
    for (int t = startMs; !record(everyMs, t); ++t) {
    }
    Run eachSecond;
    // Jumps straight to the next whole second after each reading instead of one millisecond at a
    // time.
    for (int t = startMs; !record(eachSecond, t);) {
        const int sleep = QuizClock::msUntilNextSecond(at(t));
        ASSERT_GE(sleep, 1);
        t += sleep;
    }

    EXPECT_EQ(eachSecond.shown, everyMs.shown);
    EXPECT_EQ(eachSecond.gradedAt, everyMs.gradedAt);
    EXPECT_EQ(eachSecond.graded.elapsedMin, kLimitMinutes);
    EXPECT_EQ(eachSecond.graded.elapsedSec, 0);
    // One text a second from 0:00:00 through 0:05:00: 5 × 60 + 1 = 301.
    EXPECT_EQ(everyMs.shown.size(), static_cast<std::size_t>(kLimitMinutes * 60 + 1));
}

// The starts cover a whole second, one just after it, one just before it, and a run that crosses
// midnight.
INSTANTIATE_TEST_SUITE_P(StartTimes, ClockScheduleTest,
                         ::testing::Values(QTime(10, 0, 0).msecsSinceStartOfDay(),
                                           QTime(10, 57, 30, 1).msecsSinceStartOfDay(),
                                           QTime(12, 0, 0, 999).msecsSinceStartOfDay(),
                                           QTime(23, 58, 0, 500).msecsSinceStartOfDay()));

// ---------------------------------------------------------------- answer entry

struct DigitsCase {
    std::int16_t before;
    std::vector<int> digits;
    std::vector<int> answers;  // after each digit
};

class TypingTest : public ::testing::TestWithParam<DigitsCase> {};

// typeDigit changes the answer in place: the first digit replaces the earlier value (101 becomes
// 1), the next two append, and a fourth is ignored (999 stays), while a leading 0 stays 0 until a
// nonzero digit follows.
TEST_P(TypingTest, FirstDigitReplacesThenUpToThreeDigits) {
    const DigitsCase& c = GetParam();
    AnswerEntry entry;
    std::int16_t answer = c.before;
    std::vector<int> answers;
    for (int digit : c.digits) {
        entry.typeDigit(digit, answer);
        answers.push_back(answer);
    }
    EXPECT_EQ(answers, c.answers);
}

INSTANTIATE_TEST_SUITE_P(Digits, TypingTest,
                         ::testing::Values(DigitsCase{101, {1, 0, 0, 5}, {1, 10, 100, 100}},
                                           DigitsCase{101, {0, 0, 7}, {0, 0, 7}},
                                           DigitsCase{45, {3}, {3}},
                                           DigitsCase{101, {9, 9, 9, 9}, {9, 99, 999, 999}}));

TEST(KeypadTest, BelowTheUpperThreeLinesAboveTheLowerTwo) {
    const int tops[5] = {1960, 3040, 4120, 1900, 2980};
    for (int slot = 0; slot < 10; ++slot) {
        const int barLeft = slot < 5 ? 120 : 5640;
        // The row top is the board shape's top, 960 + 1080 × line, and the keypad keeps the
        // board's left edge.
        const KeypadCorner corner = keypadCornerBeside(slot, barLeft, 960 + 1080 * (slot % 5));
        EXPECT_EQ(corner.left, barLeft) << "slot " << slot;
        EXPECT_EQ(corner.top, tops[slot % 5]) << "slot " << slot;
    }
}

// ---------------------------------------------------------------- help texts

TEST(HelpTextTest, MissingFileGivesAnEmptyText) {
    // An unreadable file gives the empty text, not an error.
    EXPECT_EQ(readHelpText(QStringLiteral("/nonexistent/he2t11.txt")), QString());
}

// Each stage of a test reads its own help text, and only the board brings the help line.
TEST(HelpTextTest, EachStageHasItsFileAndPlace) {
    struct StageCase {
        HintStage stage;
        const char* file;
        bool withHelpLine;
    };
    const std::vector<StageCase> cases = {{HintStage::BeforeQuiz, "se2t/he2t11.txt", false},
                                          {HintStage::Board, "se2t/he2t12.txt", true},
                                          {HintStage::Typing, "se2t/he2t13.txt", false}};
    for (const StageCase& c : cases) {
        EXPECT_EQ(helpFilePath(c.stage), QString::fromUtf8(c.file)) << c.file;
        // Placement is asked with slot 0, which only the typing stage would use.
        EXPECT_EQ(hintPlacement(c.stage, 0).withHelpLine, c.withHelpLine) << c.file;
    }
}
