// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "storage/RecordCsvCodec.h"
#include "support/SampleAttempt.h"

using namespace domain;
using namespace storage;

namespace {

// Fills a fresh RecordReading through readRecordFile's out-parameter, so each test sees only the
// attempts and the damaged-line count of the bytes it passes.
RecordReading read(const QByteArray& bytes) {
    RecordReading reading;
    readRecordFile(bytes, reading);
    return reading;
}

TEST(AttemptRow, ReadsBackAsWritten) {
    const Attempt attempt = sampleAttempt();
    // One header plus one row must come back equal to the attempt. Slots 3 and 8 are the sample's
    // wrong problems (in the documented row, a changed first answer and an empty box), so right()
    // is checked on both kinds of mistake and on a right one.
    const RecordReading reading = read(recordFileHeader() + attemptLine(attempt));
    ASSERT_EQ(reading.attempts.size(), 1u);
    EXPECT_EQ(reading.damagedLines, 0);
    EXPECT_EQ(reading.attempts[0], attempt);
    EXPECT_FALSE(reading.attempts[0].problems[3].right());
    EXPECT_FALSE(reading.attempts[0].problems[8].right());
    EXPECT_TRUE(reading.attempts[0].problems[0].right());
}

TEST(AttemptRow, IsOneSpreadsheetLineOfPlainCells) {
    const QByteArray line = attemptLine(sampleAttempt());
    // The prefix fixes the column order: date and time, pupil, an empty name cell, pattern,
    // minutes, score, mistakes and seconds. Four cells per problem follow: fact, answer, first
    // answer and the 1-or-0 right cell.
    EXPECT_TRUE(line.startsWith("2026-12-13 09:15:02,taro,,7,5,80,2,134,60+35,95,95,1,61-35,26,"));
    EXPECT_TRUE(line.endsWith("\r\n"));
    EXPECT_EQ(line.count('\n'), 1);
    EXPECT_TRUE(line.contains(",68+35,103,,0,"));  // the empty box: no answer, wrong
    EXPECT_TRUE(recordFileHeader().startsWith("\xEF\xBB\xBF日時,"));
}

// The header row a spreadsheet shows over the columns, and one whole row, byte for byte.
TEST(AttemptRow, HeaderAndRowAreTheDocumentedBytes) {
    QByteArray header =
        "\xEF\xBB\xBF"
        "日時,ユーザー,なまえ,パターン,時間（分）,点数,まちがい,かかった時間（秒）";
    // Eight fixed columns, then four per problem for the ten problems, numbered 1 to 10 in the
    // column names.
    for (const char* n : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}) {
        header +=
            QByteArray(",もんだい") + n + ",こたえ" + n + ",はじめのこたえ" + n + ",せいかい" + n;
    }
    EXPECT_EQ(recordFileHeader(), header + "\r\n");

    Attempt named = sampleAttempt();
    named.name = QStringLiteral("たろう");
    EXPECT_EQ(attemptLine(named),
              "2026-12-13 09:15:02,taro,たろう,7,5,80,2,134,"
              "60+35,95,95,1,61-35,26,26,1,62+35,97,97,1,63-35,28,7,0,64+35,99,99,1,"
              "65-35,30,30,1,66+35,101,101,1,67-35,32,32,1,68+35,103,,0,69-35,34,34,1\r\n");
    // A name row holds only four cells: date and time, pupil, name and pattern.
    EXPECT_EQ(nameLine(named), "2026-12-13 09:15:02,taro,たろう,7\r\n");
}

// A name typed on the result screen comes as a row of its own, after the test it belongs to.
TEST(AttemptRow, NameRowNamesItsOwnTest) {
    Attempt first = sampleAttempt(QStringLiteral("taro"), 15);
    Attempt second = sampleAttempt(QStringLiteral("taro"), 20);
    // named copies second, so its name row carries second's cells. The reading must give the name
    // to the second attempt alone, keep its trailing wide space and leave the first attempt
    // unnamed.
    Attempt named = second;
    named.name = QStringLiteral("たろう　");
    const RecordReading reading =
        read(recordFileHeader() + attemptLine(first) + attemptLine(second) + nameLine(named));
    ASSERT_EQ(reading.attempts.size(), 2u);
    EXPECT_EQ(reading.attempts[0].name, QString());
    EXPECT_EQ(reading.attempts[1].name, QStringLiteral("たろう　"));
    EXPECT_EQ(reading.damagedLines, 0);
}

// Every line stands alone: a torn or foreign line is counted and loses only itself.
TEST(AttemptRow, DamagedLinesLoseOnlyThemselves) {
    const QByteArray whole = attemptLine(sampleAttempt(QStringLiteral("taro"), 15));
    const QByteArray later = attemptLine(sampleAttempt(QStringLiteral("taro"), 30));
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
        // Each damage sits between two good rows, and the extra line break after later adds an
        // empty line. Only the damaged line may count, and both good rows must survive it.
        const RecordReading reading = read(recordFileHeader() + whole + c.damage + later + "\r\n");
        EXPECT_EQ(reading.attempts.size(), 2u) << c.what;
        EXPECT_EQ(reading.damagedLines, 1) << c.what;
    }
}

// Cells a spreadsheet would run as formulas are written as plain text and read back as typed.
TEST(AttemptRow, TextCellsAreQuotedAndNeverFormulas) {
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
    // A leading =, +, - or @ gets an apostrophe, and a comma or quote puts the cell in double
    // quotes with inner quotes doubled. A line break becomes a space. Reading back a row with no
    // header must give the typed text, with only the line break changed.
    for (const auto& c : cases) {
        EXPECT_EQ(csvTextCell(c.text), c.cell) << c.text.toStdString();
        Attempt attempt = sampleAttempt(c.text);
        const RecordReading reading = read(attemptLine(attempt));
        ASSERT_EQ(reading.attempts.size(), 1u) << c.text.toStdString();
        EXPECT_EQ(reading.attempts[0].pupil, QString(c.text).replace(u'\n', u' '));
    }
}

// A fact's cell: plus and minus in ASCII, times and divide with their own signs.
TEST(FactCells, KeysOfEveryOperation) {
    const struct {
        Fact fact;
        const char16_t* key;
    } cases[] = {
        {{66, Operation::Plus, 35}, u"66+35"},
        {{12, Operation::Minus, 8}, u"12-8"},
        {{3, Operation::Times, 4}, u"3×4"},
        {{12, Operation::Divide, 3}, u"12÷3"},
    };
    // Each key must both come from its fact and parse back to it.
    for (const auto& c : cases) {
        EXPECT_EQ(factKey(c.fact), QString::fromUtf16(c.key));
        EXPECT_EQ(factFromKey(QString::fromUtf16(c.key)), c.fact);
    }
    // Keys with a missing operand, an ASCII sign for times or divide, a letter or a five-digit
    // operand must give no fact.
    for (const char* notAFact : {"", "+3", "3+", "3*4", "12/3", "x+1", "12345+1"}) {
        EXPECT_FALSE(factFromKey(QString::fromLatin1(notAFact))) << notAFact;
    }
}

}  // namespace
