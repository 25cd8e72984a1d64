// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "domain/AttemptRecord.h"
#include "domain/ClassRecord.h"

using namespace record;

namespace {

// Builds a fixed attempt in which every first answer equals the correct answer, except slot 3,
// which holds a wrong 7, and slot 8, which has no answer. Even slots are (60+i)+35 and odd slots
// are (60+i)-35, so slot 0 is 95 and slot 1 is 26. The pupil and minute parameters let a test make
// several distinct attempts.
Attempt sampleAttempt(const QString& pupil = QStringLiteral("taro"), int minute = 15) {
    Attempt attempt;
    attempt.date = QDate(2026, 12, 13);
    attempt.time = QTime(9, minute, 2);
    attempt.pupil = pupil;
    attempt.patternNo = 7;
    attempt.timeLimitMinutes = 5;
    attempt.misses = 2;
    attempt.score = 80;
    attempt.secondsUsed = 134;
    for (int i = 0; i < kProblemsPerAttempt; ++i) {
        ProblemAttempt& problem = attempt.problems[static_cast<std::size_t>(i)];
        problem.fact = {60 + i, i % 2 ? Operation::Minus : Operation::Plus, 35};
        // 95+i and 25+i are exactly 60+i+35 and 60+i-35 for each i.
        problem.correctAnswer = i % 2 ? 25 + i : 95 + i;
        problem.firstAnswer = problem.correctAnswer;
    }
    attempt.problems[3].firstAnswer = 7;      // wrong
    attempt.problems[8].firstAnswer.reset();  // left empty
    return attempt;
}

// readRecordFile fills a RecordReading passed by reference; this helper returns the filled result
// instead.
RecordReading read(const QByteArray& bytes) {
    RecordReading reading;
    readRecordFile(bytes, reading);
    return reading;
}

TEST(AttemptRow, ReadsBackAsWritten) {
    const Attempt attempt = sampleAttempt();
    const RecordReading reading = read(recordFileHeader() + attemptLine(attempt));
    ASSERT_EQ(reading.attempts.size(), 1u);
    EXPECT_EQ(reading.damagedLines, 0);
    // This is full equality with the written attempt, so the empty optional in slot 8 must come
    // back empty.
    EXPECT_EQ(reading.attempts[0], attempt);
    // right() is false both for a wrong answer and for a missing one.
    EXPECT_FALSE(reading.attempts[0].problems[3].right());
    EXPECT_FALSE(reading.attempts[0].problems[8].right());
    EXPECT_TRUE(reading.attempts[0].problems[0].right());
}

TEST(AttemptRow, IsOneSpreadsheetLineOfPlainCells) {
    const QByteArray line = attemptLine(sampleAttempt());
    // The cells run in this order: date and time in one cell, pupil, an empty name cell, pattern,
    // time limit, score, misses, seconds used. Then each problem adds its fact key, correct
    // answer, first answer and 1 or 0 for right.
    EXPECT_TRUE(line.startsWith("2026-12-13 09:15:02,taro,,7,5,80,2,134,60+35,95,95,1,61-35,26,"));
    EXPECT_TRUE(line.endsWith("\r\n"));
    // Exactly one line feed, so a whole attempt with all its problems is one row.
    EXPECT_EQ(line.count('\n'), 1);
    EXPECT_TRUE(line.contains(",68+35,103,,0,"));  // the empty box: no answer, wrong
    // The header begins with the UTF-8 byte order mark, ahead of the first column title.
    EXPECT_TRUE(recordFileHeader().startsWith("\xEF\xBB\xBF日時,"));
}

// A name typed on the result screen comes as a row of its own, after the test it belongs to.
TEST(AttemptRow, NameRowNamesItsOwnTest) {
    Attempt first = sampleAttempt(QStringLiteral("taro"), 15);
    Attempt second = sampleAttempt(QStringLiteral("taro"), 20);
    // The name row copies the second attempt and adds a name. The reader must attach it to the row
    // just before it, not to the earlier attempt by the same pupil.
    Attempt named = second;
    named.name = QStringLiteral("たろう　");
    const RecordReading reading =
        read(recordFileHeader() + attemptLine(first) + attemptLine(second) + nameLine(named));
    ASSERT_EQ(reading.attempts.size(), 2u);
    EXPECT_EQ(reading.attempts[0].name, QString());
    // The name is kept exactly as typed, including its trailing ideographic space.
    EXPECT_EQ(reading.attempts[1].name, QStringLiteral("たろう　"));
    // A name row is counted neither as an attempt nor as damage.
    EXPECT_EQ(reading.damagedLines, 0);
}

// Every line stands alone: a torn or foreign line is counted and loses only itself.
TEST(AttemptRow, DamagedLinesLoseOnlyThemselves) {
    const QByteArray whole = attemptLine(sampleAttempt(QStringLiteral("taro"), 15));
    const QByteArray later = attemptLine(sampleAttempt(QStringLiteral("taro"), 30));
    // Its minute, 45, matches neither row around it, so its name row has no test to belong to.
    Attempt orphanName = sampleAttempt(QStringLiteral("taro"), 45);
    orphanName.name = QStringLiteral("はな");
    const struct {
        const char* what;
        QByteArray damage;
    } cases[] = {
        {"a row cut short", whole.left(whole.size() / 2) + "\r\n"},
        {"a row with a wrong right-or-wrong cell",
         QByteArray(whole).replace(",95,95,1,", ",95,95,0,")},
        {"a date that is no date", QByteArray(whole).replace("2026-12-13", "2026-13-45")},
        {"an open quote", "2026-12-13 09:15:02,\"taro,,7\r\n"},
        {"a name with no test", nameLine(orphanName)},
        {"bytes of another file", QByteArray("\x00\x01\xff garbage", 12) + "\n"},
    };
    for (const auto& c : cases) {
        // Each case puts one damaged line between two sound rows and ends with an empty line. Both
        // sound rows must survive, only the damaged line is counted, and the trailing empty line
        // does not count as damage.
        const RecordReading reading = read(recordFileHeader() + whole + c.damage + later + "\r\n");
        EXPECT_EQ(reading.attempts.size(), 2u) << c.what;
        EXPECT_EQ(reading.damagedLines, 1) << c.what;
    }
}

// Cells a spreadsheet would run as formulas are written as plain text and read back as typed.
TEST(AttemptRow, TextCellsAreQuotedAndNeverFormulas) {
    // A leading =, +, - or @ gets an apostrophe in front. A comma or quote wraps the cell in
    // double quotes, with inner quotes doubled. A newline becomes a space.
    const struct {
        QString text;
        QByteArray cell;
    } cases[] = {
        {QStringLiteral("taro"), "taro"},
        {QStringLiteral("=HYPERLINK(\"x\")"), "\"'=HYPERLINK(\"\"x\"\")\""},
        {QStringLiteral("+1"), "'+1"},
        {QStringLiteral("-2"), "'-2"},
        {QStringLiteral("@sum"), "'@sum"},
        {QStringLiteral("a,b"), "\"a,b\""},
        {QStringLiteral("two\nlines"), "two lines"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(csvTextCell(c.text), c.cell) << c.text.toStdString();
        Attempt attempt = sampleAttempt(c.text);
        // The row is read without any header, so one row alone is enough for the reader.
        const RecordReading reading = read(attemptLine(attempt));
        ASSERT_EQ(reading.attempts.size(), 1u) << c.text.toStdString();
        // The text reads back without the added apostrophe and quotes; only the newline is lost,
        // turned into a space.
        EXPECT_EQ(reading.attempts[0].pupil, QString(c.text).replace(u'\n', u' '));
    }
}

TEST(Facts, KeysAndTextsOfEveryOperation) {
    const struct {
        Fact fact;
        const char16_t* key;
        const char16_t* text;
        const char16_t* board;
    } cases[] = {
        {{66, Operation::Plus, 35}, u"66+35", u"６６＋３５", u"\uFF0B"},
        {{12, Operation::Minus, 8}, u"12-8", u"１２－８", u"\uFF0D"},
        {{3, Operation::Times, 4}, u"3×4", u"３×４", u"\u00D7"},
        {{12, Operation::Divide, 3}, u"12÷3", u"１２÷３", u"\u00F7"},
    };
    // Each fact is checked in four forms: the ASCII key used in files, the full-width display
    // text, the board operator, and the shown problem. Every form must convert back to the same
    // fact.
    for (const auto& c : cases) {
        EXPECT_EQ(factKey(c.fact), QString::fromUtf16(c.key));
        EXPECT_EQ(factFromKey(QString::fromUtf16(c.key)), c.fact);
        EXPECT_EQ(factText(c.fact), QString::fromUtf16(c.text));
        const problems::ShownProblem shown = shownProblemOf(c.fact);
        EXPECT_EQ(shown.operatorText, QString::fromUtf16(c.board));
        EXPECT_EQ(factOf(shown), c.fact);
    }
    // Rejected keys are: empty, a missing operand, ASCII * and / in place of × and ÷, a letter
    // operand, and a five-digit operand.
    for (const char* notAFact : {"", "+3", "3+", "3*4", "12/3", "x+1", "12345+1"}) {
        EXPECT_FALSE(factFromKey(QString::fromLatin1(notAFact))) << notAFact;
    }
}

TEST(MissedFacts, MostMissedFirstWithTheirCounts) {
    std::vector<Attempt> attempts;
    auto add = [&](const QString& pupil, int day, std::initializer_list<int> wrongSlots) {
        Attempt attempt = sampleAttempt(pupil);
        attempt.date = QDate(2026, 12, day);
        // 999 differs from every correct answer in the sample, which run from 26 to 103.
        for (const int slot : wrongSlots) attempt.problems[std::size_t(slot)].firstAnswer = 999;
        attempts.push_back(attempt);
    };
    add(QStringLiteral("taro"), 1, {0, 5});
    add(QStringLiteral("hana"), 2, {0});
    add(QStringLiteral("hana"), 3, {0, 4});
    // The sample leaves slot 3 wrong and slot 8 empty in every test.
    const std::vector<MissedFact> all = missedFacts(attempts, {});
    ASSERT_GE(all.size(), 4u);
    // 60+35 is made wrong in all three attempts, and so are the sample's slots 3 and 8. It ties
    // with them at 3 missed out of 3 asked and must still come first.
    EXPECT_EQ(factKey(all[0].fact), QStringLiteral("60+35"));
    EXPECT_EQ(all[0].missed, 3);
    EXPECT_EQ(all[0].asked, 3);
    // cameIn takes a pattern number; every sample attempt uses pattern 7.
    EXPECT_TRUE(all[0].cameIn(7));
    EXPECT_FALSE(all[0].cameIn(8));
    for (std::size_t i = 1; i < all.size(); ++i) EXPECT_GE(all[i - 1].missed, all[i].missed);
    // The line shows the fact in full-width text, then the asked count and the missed count, with
    // ideographic spaces between.
    EXPECT_EQ(missedFactLine(all[0]), QStringLiteral("６０＋３５　3かいちゅう　3かい　まちがい"));

    AttemptFilter hanaInDecember3;
    hanaInDecember3.pupil = QStringLiteral("hana");
    hanaInDecember3.from = QDate(2026, 12, 3);
    const std::vector<MissedFact> one = missedFacts(attempts, hanaInDecember3);
    // The pupil filter and the from date together leave only the attempt on the third, so every
    // fact in the result was asked once.
    for (const MissedFact& fact : one) EXPECT_EQ(fact.asked, 1);
    EXPECT_EQ(filteredAttempts(attempts, hanaInDecember3).size(), 1u);
}

}  // namespace
