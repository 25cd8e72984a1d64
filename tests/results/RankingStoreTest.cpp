/*
 * Tests the top-ten ranking files. encodeList and decodeList turn a ten-record RankingList into
 * bytes and back, and RankingStore reads, writes, erases and creates one file per pattern in a
 * kei2 folder under the program folder. A record is four CRLF-ended lines: the name in Shift-JIS,
 * then three numbers, each with a sign or blank in front and a blank after. Reading keeps the
 * records read whole up to the first damage and gives default records for the rest. A failed write
 * leaves the old file whole, and start-up creation depends on whether pattern 0's file exists.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "problems/Patterns.h"
#include "results/RankingStore.h"
#include "results/ShiftJis.h"

using results::RankingList;
using results::RankingRecord;
using results::RankingStore;

namespace {

// A default record: an empty name line, then 59, 59 and 0, nineteen bytes in all.
const QByteArray kDefaultRecordBytes("\r\n 59 \r\n 59 \r\n 0 \r\n");

// Ten default records, 190 bytes, the whole content of an untouched file.
QByteArray defaultFileBytes() { return kDefaultRecordBytes.repeated(10); }

// Returns empty bytes when the file cannot be opened, so a missing file compares the same as an
// empty one.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Wraps the bytes in a read-only QBuffer so that decodeList, which reads from a device, can be fed
// data held in memory.
results::ReadOutcome decode(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return results::decodeList(buffer);
}

// Each of the four records covers one edge: an inner ideographic space, leading and trailing
// ideographic spaces, a zero score, and a fourteen-character name with -1. The other six records
// stay default.
RankingList sampleList() {
    RankingList list = results::defaultList();
    list[0] = {QStringLiteral("やまだ　はなこ"), 2, 35, 100};
    list[1] = {QStringLiteral("すずき"), 4, 5, 90};
    list[2] = {QStringLiteral("　ゆう　"), 0, 0, 80};
    list[3] = {QStringLiteral("あいうえおかきくけこさしすせ"), 30, -1, 0};
    return list;
}

// A program folder with kei2/ in it.
class RankingFolder : public ::testing::Test {
  protected:
    // kei2 is made here for each test; WriteFailsWithoutTheKei2Folder shows that the store does
    // not make it.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("kei2")));
    }
    QString file(int pattern) const { return store.pathFor(pattern); }

    QTemporaryDir dir;
    // It is declared after dir, so the temporary folder already exists when the store is built
    // from its path.
    RankingStore store{dir.path()};
};

}  // namespace

TEST(RankingBytes, DefaultListIsTenNineteenByteRecords) {
    const auto bytes = results::encodeList(results::defaultList());
    ASSERT_TRUE(bytes);
    // Ten records of 19 bytes each.
    EXPECT_EQ(bytes->size(), 190);
    EXPECT_EQ(*bytes, defaultFileBytes());
}

TEST(RankingBytes, NamesInShiftJisAndSignedNumberLines) {
    RankingList list = results::defaultList();
    list[0] = {QStringLiteral("あ　い"), 3, -7, 100};
    const auto bytes = results::encodeList(list);
    ASSERT_TRUE(bytes);
    // あ = 82 A0, U+3000 = 81 40, い = 82 A2; a negative number has its sign
    // where the leading blank would be.
    const QByteArray first = QByteArray::fromHex("82a08140 82a2") + "\r\n 3 \r\n-7 \r\n 100 \r\n";
    EXPECT_EQ(bytes->left(first.size()), first);
    // The nine records after the changed one are untouched defaults.
    EXPECT_EQ(bytes->mid(first.size()), kDefaultRecordBytes.repeated(9));
}

TEST(RankingBytes, NameShiftJisCannotHoldIsNotWritten) {
    RankingList list = results::defaultList();
    list[4].name = QStringLiteral("😀");
    // An emoji has no Shift-JIS form, so encodeList returns no bytes at all for the whole list.
    EXPECT_FALSE(results::encodeList(list));
}

TEST(RankingBytes, RoundTripKeepsEveryRecord) {
    const auto bytes = results::encodeList(sampleList());
    ASSERT_TRUE(bytes);
    const auto outcome = decode(*bytes);
    // complete() holds because all ten records were read.
    EXPECT_TRUE(outcome.complete());
    EXPECT_EQ(outcome.list, sampleList());
}

// How damaged data reads: the sound beginning is kept, every record that was
// not read whole is an empty entry, and nothing garbled comes through.
struct DamagedCase {
    const char* what;
    QByteArray bytes;
    int recordsRead;
};

class DamagedFile : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFile, KeepsTheSoundBeginningOnly) {
    const DamagedCase& c = GetParam();
    const auto outcome = decode(c.bytes);
    EXPECT_EQ(outcome.recordsRead, c.recordsRead);
    const RankingList good = sampleList();
    for (int i = 0; i < 10; ++i) {
        // Records before the damage must equal the sample; from the damage on, every record must
        // be default.
        const RankingRecord expected = i < c.recordsRead ? good[i] : results::defaultRecord();
        EXPECT_EQ(outcome.list[i], expected) << "record " << i + 1;
    }
}

namespace {

// The sample always encodes, so the optional holds bytes here.
QByteArray sampleBytes() { return *results::encodeList(sampleList()); }
// The sample's first two records are 14 + 15 + ... bytes; cut after them.
QByteArray firstRecords(int count) {
    QByteArray bytes = sampleBytes();
    qsizetype at = 0;
    for (int line = 0; line < 4 * count; ++line) at = bytes.indexOf('\n', at) + 1;
    return bytes.left(at);
}

}  // namespace

// recordsRead counts the whole records before the damage. A record cut short after record 1 gives
// 1. A last line without CRLF, and LF-only line ends, still give 10. A number over 16 bits, a
// number line with letters, an empty number line, a bad Shift-JIS name or a megabyte line each
// stops reading at the record that holds it.
INSTANTIATE_TEST_SUITE_P(
    Reading, DamagedFile,
    ::testing::Values(
        DamagedCase{"empty", QByteArray(), 0},
        DamagedCase{"two records then the end", firstRecords(2), 2},
        DamagedCase{"cut inside a record", firstRecords(1) + "\r\n 5 \r\n", 1},
        DamagedCase{"last line without line end", sampleBytes().chopped(2), 10},
        DamagedCase{"LF line ends", QByteArray(sampleBytes()).replace("\r\n", "\n"), 10},
        DamagedCase{"number line with letters", firstRecords(1) + "x\r\n 5x \r\n", 1},
        DamagedCase{"empty number line", firstRecords(2) + "\r\n\r\n", 2},
        DamagedCase{"number beyond 16 bits", firstRecords(1) + "\r\n 40000 \r\n 1 \r\n 0 \r\n", 1},
        DamagedCase{"megabyte line", firstRecords(3) + QByteArray(1 << 20, 'a') + "\r\n", 3},
        DamagedCase{"invalid Shift-JIS name",
                    firstRecords(1) + "\x82\xff\x85\r\n 1 \r\n 1 \r\n 1 \r\n", 1},
        DamagedCase{"binary garbage", QByteArray::fromHex("00ff10fe8081ff00"), 0}),
    [](const auto& info) {
        QString name = QString::fromLatin1(info.param.what);
        // gtest names may hold only letters, digits and underscores, so every other character of
        // the description becomes an underscore.
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
        return name.toStdString();
    });

TEST(RankingReading, NameLineDropsLeadingSpacesAndStopsAtComma) {
    const QByteArray name = *results::toShiftJis(QStringLiteral("たろう"));
    // Leading ASCII spaces are dropped and the name ends at the first comma; whatever follows the
    // comma is ignored.
    const auto outcome = decode("   " + name + ",じ\r\n 1 \r\n 2 \r\n 30 \r\n");
    EXPECT_EQ(outcome.recordsRead, 1);
    EXPECT_EQ(outcome.list[0], (RankingRecord{QStringLiteral("たろう"), 1, 2, 30}));
}

TEST(RankingReading, SpacesAroundNumbersAndSignsAreRead) {
    // Numbers may have spaces on either side and a + or - sign. The empty first line is an empty
    // name.
    const auto outcome = decode("\r\n   7\r\n-3 \r\n +20 \r\n");
    EXPECT_EQ(outcome.list[0], (RankingRecord{QString(), 7, -3, 20}));
}

TEST_F(RankingFolder, WriteThenReadGivesTheSameBytesAndRecords) {
    ASSERT_TRUE(store.write(105, sampleList()));
    // Pattern 105's file is kei2/t2a105.txt under the program folder.
    EXPECT_TRUE(file(105).endsWith(QStringLiteral("/kei2/t2a105.txt")));
    EXPECT_EQ(readBytes(file(105)), sampleBytes());
    const auto outcome = store.read(105);
    EXPECT_TRUE(outcome.complete());
    EXPECT_EQ(outcome.list, sampleList());
}

TEST_F(RankingFolder, MissingFileReadsAsEmptyEntries) {
    const auto outcome = store.read(7);
    // opened being false tells a missing file apart from a damaged one; the list is still all
    // defaults either way.
    EXPECT_FALSE(outcome.opened);
    EXPECT_EQ(outcome.list, results::defaultList());
}

TEST_F(RankingFolder, FailedWriteLeavesTheOldFileWhole) {
    ASSERT_TRUE(store.write(3, sampleList()));
    // A name that cannot be stored, then a folder in the way of the file.
    RankingList bad = results::defaultList();
    bad[0].name = QStringLiteral("😀");
    EXPECT_FALSE(store.write(3, bad));
    // The failed encode wrote nothing, so pattern 3 still holds its earlier bytes.
    EXPECT_EQ(readBytes(file(3)), sampleBytes());

    // A directory at pattern 4's file path makes both write and erase fail.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("kei2/t2a4.txt")));
    EXPECT_FALSE(store.write(4, sampleList()));
    EXPECT_FALSE(store.erase(4));
}

TEST_F(RankingFolder, WriteFailsWithoutTheKei2Folder) {
    ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("kei2")));
    EXPECT_FALSE(store.write(0, sampleList()));
    // A failed write does not create kei2.
    EXPECT_FALSE(QDir(dir.path()).exists(QStringLiteral("kei2")));
}

TEST_F(RankingFolder, EraseResetsOnlyThatPattern) {
    for (int pattern : problems::kPatternNumbers) ASSERT_TRUE(store.write(pattern, sampleList()));
    ASSERT_TRUE(store.erase(108));
    for (int pattern : problems::kPatternNumbers) {
        // erase writes the default bytes rather than removing the file; readBytes would give empty
        // bytes for a missing file. Every other pattern keeps the sample.
        EXPECT_EQ(readBytes(file(pattern)), pattern == 108 ? defaultFileBytes() : sampleBytes())
            << pattern;
    }
}

// Start-up creates the files when the first is missing, without ever wiping
// a list that already holds results.
TEST_F(RankingFolder, StartupCreatesAllTwentyTwoDefaultFiles) {
    store.createMissing();
    const QStringList files = QDir(dir.filePath(QStringLiteral("kei2"))).entryList(QDir::Files);
    // One file for each number in kPatternNumbers, 22 in all.
    EXPECT_EQ(files.size(), 22);
    for (int pattern : problems::kPatternNumbers) {
        EXPECT_EQ(readBytes(file(pattern)), defaultFileBytes()) << pattern;
    }
    // 12 is no pattern, so no file is made for it.
    EXPECT_FALSE(QFile::exists(file(12)));
}

TEST_F(RankingFolder, StartupKeepsExistingListsWhenTheFirstIsMissing) {
    ASSERT_TRUE(store.write(110, sampleList()));
    store.createMissing();
    // With pattern 0's file missing, only missing files are created: 110 keeps its results and 0
    // gets defaults.
    EXPECT_EQ(readBytes(file(110)), sampleBytes());
    EXPECT_EQ(readBytes(file(0)), defaultFileBytes());
}

TEST_F(RankingFolder, StartupTouchesNothingWhenTheFirstExists) {
    struct Case {
        const char* what;
        QByteArray first;
    };
    // Even an empty file for pattern 0 counts as present: nothing else is created, and its zero
    // bytes are kept.
    for (const Case& c : {Case{"a list", sampleBytes()}, Case{"empty", QByteArray()}}) {
        SCOPED_TRACE(c.what);
        writeBytes(file(0), c.first);
        store.createMissing();
        EXPECT_EQ(readBytes(file(0)), c.first);
        EXPECT_EQ(QDir(dir.filePath(QStringLiteral("kei2"))).entryList(QDir::Files).size(), 1);
        // Removed so that the next case starts again from an empty kei2.
        QFile::remove(file(0));
    }
}

TEST_F(RankingFolder, StartupCreatesNothingWithoutKei2) {
    ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("kei2")));
    store.createMissing();
    // createMissing does not make the folder itself.
    EXPECT_FALSE(QDir(dir.path()).exists(QStringLiteral("kei2")));
}
