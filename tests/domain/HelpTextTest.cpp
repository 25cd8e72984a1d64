// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "storage/HelpText.h"

namespace storage {
namespace {

// bytes is the raw file content, and expected the items it must split into.
struct SplitCase {
    const char* name;
    QByteArray bytes;
    QStringList expected;
};

// Shown by name in test listings.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitHelpItemsTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitHelpItemsTest, OneItemPerLineOrCommaPart) {
    EXPECT_EQ(splitHelpItems(GetParam().bytes), GetParam().expected);
}

// CR LF, lone LF and lone CR all end a line, and a final line end adds no item, but empty lines
// and an empty part after a comma stay; leading spaces go while trailing ones stay.
INSTANTIATE_TEST_SUITE_P(
    Items, SplitHelpItemsTest,
    ::testing::Values(SplitCase{"Empty", "", {}},
                      SplitCase{"LinesEndedByCrLf", "ab\r\ncd\r\n", {"ab", "cd"}},
                      SplitCase{"LastLineWithoutEnd", "ab\r\ncd", {"ab", "cd"}},
                      SplitCase{"CommaSplitsALine", "ab,cd,ef\r\n", {"ab", "cd", "ef"}},
                      SplitCase{
                          "CommaBeforeLineEndLeavesAnEmptyItem", "ab,\r\ncd\r\n", {"ab", "", "cd"}},
                      SplitCase{"EmptyLinesStay", "\r\n\r\nab\r\n", {"", "", "ab"}},
                      SplitCase{"LeadingSpacesDropped", "  ab,  c d \r\n", {"ab", "c d "}},
                      SplitCase{"LoneLfAndCrEndLines", "a\nb\rc", {"a", "b", "c"}},
                      SplitCase{"ShiftJis", "\x82\xd0\x82\xe7\x82\xaa\x82\xc8\r\n", {"ひらがな"}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// The byte count is passed explicitly; the first pair decodes to あ and the invalid bytes after it
// show as two replacement characters without losing the next line.
TEST(SplitHelpItemsTest, InvalidBytesShowAsReplacementCharacters) {
    const QStringList items = splitHelpItems(QByteArray("\x82\xa0\xff\x81\r\nok", 8));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0], QStringLiteral("あ") + QString(2, QChar::ReplacementCharacter));
    EXPECT_EQ(items[1], QStringLiteral("ok"));
}

// Each item, the first included, is preceded by "\n"; an empty list gives an empty string.
TEST(HelpLabelTextTest, EveryItemAfterALineBreak) {
    EXPECT_EQ(helpLabelText({"a", "", "b"}), QStringLiteral("\na\n\nb"));
    EXPECT_EQ(helpLabelText({}), QString());
}

// A missing file and a folder path both give an empty list.
TEST(ReadHelpItemsTest, MissingFileOrFolderGivesNoItems) {
    QTemporaryDir dir;
    EXPECT_TRUE(readHelpItems(dir.filePath("none.txt")).isEmpty());
    EXPECT_TRUE(readHelpItems(dir.path()).isEmpty());
}

// The 4 MiB line has no line end, yet it still becomes one item, cut to kHelpItemCharsKept
// characters.
TEST(ReadHelpItemsTest, AHugeLineIsReadOnlyUpToTheBound) {
    QTemporaryDir dir;
    QFile file(dir.filePath("big.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("first\r\n");
    file.write(QByteArray(4 * 1024 * 1024, 'x'));
    file.close();
    const QStringList items = readHelpItems(file.fileName());
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0], QStringLiteral("first"));
    EXPECT_EQ(items[1].size(), kHelpItemCharsKept);
}

TEST(SplitHelpItemsTest, HugeInputIsCutToWhatALabelCanShow) {
    const QStringList oneLongLine = splitHelpItems(QByteArray(4 * 1024 * 1024, 'x'));
    ASSERT_EQ(oneLongLine.size(), 1);
    EXPECT_EQ(oneLongLine[0].size(), kHelpItemCharsKept);
    // 100000 commas would give 100001 items, but only kHelpItemsKept are kept.
    EXPECT_EQ(splitHelpItems(QByteArray(100000, ',')).size(), kHelpItemsKept);
}

}  // namespace
}  // namespace storage
