// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QBuffer>
#include <QRegularExpression>

#include "storage/RankingListCodec.h"
#include "storage/ShiftJis.h"
#include "support/RankingSample.h"

using domain::RankingList;
using domain::RankingRecord;
using rankinglists::defaultFileBytes;
using rankinglists::kDefaultRecordBytes;
using rankinglists::sampleBytes;
using rankinglists::sampleList;
using rankinglists::sampleWithLine;

namespace {

storage::RankingListReading decode(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return storage::decodeRankingList(buffer);
}

}  // namespace

namespace domain {
// Records show as text when a test fails.
void PrintTo(const RankingRecord& r, std::ostream* out) {
    *out << '"' << r.name.toStdString() << "\" " << r.minutes << ':' << r.seconds << ' ' << r.score;
}
}  // namespace domain

TEST(RankingBytes, DefaultListIsTenNineteenByteRecords) {
    const auto bytes = storage::encodeRankingList(domain::defaultList());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 190);
    EXPECT_EQ(*bytes, defaultFileBytes());
}

TEST(RankingBytes, NamesInShiftJisAndSignedNumberLines) {
    RankingList list = domain::defaultList();
    list[0] = {QStringLiteral("あ　い"), 3, -7, 100};
    const auto bytes = storage::encodeRankingList(list);
    ASSERT_TRUE(bytes);
    // あ = 82 A0, U+3000 = 81 40, い = 82 A2; a negative number has its sign
    // where the leading blank would be.
    const QByteArray first = QByteArray::fromHex("82a08140 82a2") + "\r\n 3 \r\n-7 \r\n 100 \r\n";
    EXPECT_EQ(bytes->left(first.size()), first);
    EXPECT_EQ(bytes->mid(first.size()), kDefaultRecordBytes.repeated(9));
}

TEST(RankingBytes, NameShiftJisCannotHoldIsNotWritten) {
    RankingList list = domain::defaultList();
    list[4].name = QStringLiteral("😀");
    EXPECT_FALSE(storage::encodeRankingList(list));
}

TEST(RankingBytes, RoundTripKeepsEveryRecord) {
    const auto bytes = storage::encodeRankingList(sampleList());
    ASSERT_TRUE(bytes);
    const auto outcome = decode(*bytes);
    EXPECT_TRUE(outcome.complete());
    EXPECT_EQ(outcome.list, sampleList());
}

// How damaged data reads: a damaged line spoils at most its own record (an
// empty entry), every other record is read, and nothing garbled comes through.
struct DamagedCase {
    const char* what;
    QByteArray bytes;
    RankingList expected;
};

void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.what; }

class DamagedFile : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFile, SpoilsAtMostItsOwnRecord) {
    const DamagedCase& c = GetParam();
    const auto outcome = decode(c.bytes);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(outcome.list[i], c.expected[i]) << "record " << i + 1;
    EXPECT_FALSE(outcome.clean);
    // Whatever was read can be written back.
    EXPECT_TRUE(storage::encodeRankingList(outcome.list));
}

namespace {

// The sample's first records, cut after the given number.
QByteArray firstRecords(int count) {
    QByteArray bytes = sampleBytes();
    qsizetype at = 0;
    for (int line = 0; line < 4 * count; ++line) at = bytes.indexOf('\n', at) + 1;
    return bytes.left(at);
}
// The sample without its line (1..40), or with a line added after it.
QByteArray withoutLine(int line) {
    QList<QByteArray> lines = sampleBytes().split('\n');
    lines.removeAt(line - 1);
    return lines.join('\n');
}
QByteArray withLineAfter(int line, const QByteArray& text) {
    QList<QByteArray> lines = sampleBytes().split('\n');
    lines.insert(line, text + '\r');
    return lines.join('\n');
}
// The sample with the given records (1..10) empty, or first changed.
RankingList sampleWithout(std::initializer_list<int> records) {
    RankingList list = sampleList();
    for (int r : records) list[static_cast<std::size_t>(r - 1)] = domain::defaultRecord();
    return list;
}
RankingList sampleWith(int record, const RankingRecord& changed) {
    RankingList list = sampleList();
    list[static_cast<std::size_t>(record - 1)] = changed;
    return list;
}
RankingList firstOfSample(int count) {
    RankingList list = sampleList();
    for (std::size_t i = static_cast<std::size_t>(count); i < list.size(); ++i)
        list[i] = domain::defaultRecord();
    return list;
}
QByteArray utf8Sample() {
    QByteArray bytes;
    for (const RankingRecord& r : sampleList()) {
        bytes += r.name.toUtf8() + "\r\n" + QByteArray::number(r.minutes) + "\r\n" +
                 QByteArray::number(r.seconds) + "\r\n" + QByteArray::number(r.score) + "\r\n";
    }
    return bytes;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Reading, DamagedFile,
    ::testing::Values(
        DamagedCase{"empty", QByteArray(), domain::defaultList()},
        DamagedCase{"two records then the end", firstRecords(2), firstOfSample(2)},
        DamagedCase{"cut inside a record", firstRecords(1) + "\r\n 5 \r\n", firstOfSample(1)},
        DamagedCase{"LF line ends", QByteArray(sampleBytes()).replace("\r\n", "\n"), sampleList()},
        DamagedCase{"letters only", sampleWithLine(6, "x"), sampleWithout({2})},
        DamagedCase{"digits then letters", sampleWithLine(6, "12abc"),
                    sampleWith(2, {QStringLiteral("すずき"), 12, 5, 90})},
        DamagedCase{"blanks inside a number", sampleWithLine(6, " 5 6 "),
                    sampleWith(2, {QStringLiteral("すずき"), 56, 5, 90})},
        DamagedCase{"empty number line", sampleWithLine(7, ""), sampleWithout({2})},
        DamagedCase{"number beyond 16 bits", sampleWithLine(8, " 99999 "), sampleWithout({2})},
        DamagedCase{"line over 256 bytes", sampleWithLine(5, QByteArray(300, 'a')),
                    sampleWithout({2})},
        DamagedCase{"megabyte line", sampleWithLine(9, QByteArray(1 << 19, 'a')),
                    sampleWithout({3})},
        DamagedCase{"byte-order mark", "\xEF\xBB\xBF" + sampleBytes(), sampleList()},
        DamagedCase{"saved as UTF-8", utf8Sample(), sampleList()},
        DamagedCase{"saved as UTF-8 with a mark", "\xEF\xBB\xBF" + utf8Sample(), sampleList()},
        DamagedCase{"invalid Shift-JIS name", sampleWithLine(5, "\x82\xff\x85"),
                    sampleWith(2, {QStringLiteral("\uFFFD\uFFFD\uFFFD"), 4, 5, 90})},
        DamagedCase{"binary garbage", QByteArray::fromHex("00ff10fe8081ff00"),
                    domain::defaultList()},
        DamagedCase{"a minutes line missing", withoutLine(6), sampleWithout({2})},
        DamagedCase{"a name line missing", withoutLine(9), sampleWithout({3})},
        DamagedCase{"an extra line inside a record", withLineAfter(6, "x"), sampleWithout({2})},
        DamagedCase{"an extra line between records", withLineAfter(8, ""), sampleList()},
        DamagedCase{"CR line ends only", QByteArray(sampleBytes()).replace("\r\n", "\r"),
                    sampleList()}),
    [](const auto& info) {
        QString name = QString::fromLatin1(info.param.what);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
        return name.toStdString();
    });

TEST(RankingReading, WhatTheProgramWritesReadsClean) {
    const auto outcome = decode(sampleBytes());
    EXPECT_TRUE(outcome.clean);
    EXPECT_TRUE(outcome.complete());
    EXPECT_FALSE(decode(sampleBytes() + "\r\n").clean);
}

// A name whose bytes are no text shows replacement marks and is written back
// as "？", so the list stays savable.
TEST(RankingReading, UnreadableNameIsWrittenBackEncodable) {
    const auto outcome = decode(sampleWithLine(1, "\x82\xa0\xff"));
    EXPECT_EQ(outcome.list[0].name, QStringLiteral("あ\uFFFD"));
    const auto bytes = storage::encodeRankingList(outcome.list);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->startsWith(QByteArray("\x82\xa0\x81\x48\r\n")));
    // A UTF-8 name with a character Shift-JIS has not is marked the same way.
    const auto emoji =
        decode(QByteArray("\xEF\xBB\xBF") + "\xe3\x81\x82\xf0\x9f\x98\x80\r\n1\r\n2\r\n3\r\n");
    EXPECT_EQ(emoji.list[0], (RankingRecord{QStringLiteral("あ\uFFFD"), 1, 2, 3}));
    EXPECT_TRUE(storage::encodeRankingList(emoji.list));
}

// A list marked twice: the second mark starts the first name. It stays in the name as a mark,
// so the name, whose other bytes look like a number, is still a name when written and read
// back, and its record is not lost at the next reading.
TEST(RankingReading, NameAfterASecondByteOrderMarkSurvivesBeingWrittenBack) {
    const auto outcome = decode("\xEF\xBB\xBF\xEF\xBB\xBF 59) \r\n 9 \r\n 0 \r\n 9 \r\n");
    EXPECT_EQ(outcome.list[0], (RankingRecord{QStringLiteral("\uFFFD 59) "), 9, 0, 9}));
    const auto bytes = storage::encodeRankingList(outcome.list);
    ASSERT_TRUE(bytes);
    const auto again = decode(*bytes);
    EXPECT_EQ(again.list[0], (RankingRecord{QStringLiteral("？ 59) "), 9, 0, 9}));
    EXPECT_EQ(storage::encodeRankingList(again.list), bytes);
}

// Each mark becomes two bytes when written: a long damaged name is cut so the
// line stays one the reader takes, and the record is not lost next time.
TEST(RankingReading, LongUnreadableNameStaysReadableWhenWrittenBack) {
    const auto outcome = decode(sampleWithLine(1, QByteArray(200, '\xff')));
    ASSERT_EQ(outcome.list[0].name.size(), 200);
    const auto bytes = storage::encodeRankingList(outcome.list);
    ASSERT_TRUE(bytes);
    const auto again = decode(*bytes);
    EXPECT_TRUE(again.clean);
    EXPECT_EQ(again.list[0].name, QString(128, QChar(0xFF1F)));
    EXPECT_EQ(again.list[0].score, outcome.list[0].score);
    EXPECT_EQ(again.list[1], outcome.list[1]);
}

TEST(RankingReading, NameLineDropsLeadingSpacesAndStopsAtComma) {
    const QByteArray name = *storage::toShiftJis(QStringLiteral("たろう"));
    const auto outcome = decode("   " + name + ",じ\r\n 1 \r\n 2 \r\n 30 \r\n");
    EXPECT_EQ(outcome.recordsRead, 1);
    EXPECT_EQ(outcome.list[0], (RankingRecord{QStringLiteral("たろう"), 1, 2, 30}));
}

TEST(RankingReading, SpacesAroundNumbersAndSignsAreRead) {
    const auto outcome = decode("\r\n   7\r\n-3 \r\n +20 \r\n");
    EXPECT_EQ(outcome.list[0], (RankingRecord{QString(), 7, -3, 20}));
}
