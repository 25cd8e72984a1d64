// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QSet>
#include <QString>
#include <map>
#include <set>
#include <string>

#include "domain/PatternCatalogue.h"
#include "domain/PatternTitles.h"

namespace domain {
namespace {

// One row of the expected catalogue: the pattern number, whether it is a single kind or a mix, the
// inclusive range of kinds it draws from, and the file name of its top-10 list.
struct DesignedPattern {
    int number;
    PatternMix mix;
    int firstKind;
    int lastKind;
    const char* listFile;
};

// The 22 patterns as the design lists them: the twelve kinds alone, then the ten mixes, each
// with the kinds it draws from and the file of its top-10 list.
const std::vector<DesignedPattern> kDesigned = {
    {0, PatternMix::SingleKind, 0, 0, "t2a0.txt"},
    {1, PatternMix::SingleKind, 1, 1, "t2a1.txt"},
    {2, PatternMix::SingleKind, 2, 2, "t2a2.txt"},
    {3, PatternMix::SingleKind, 3, 3, "t2a3.txt"},
    {4, PatternMix::SingleKind, 4, 4, "t2a4.txt"},
    {5, PatternMix::SingleKind, 5, 5, "t2a5.txt"},
    {6, PatternMix::SingleKind, 6, 6, "t2a6.txt"},
    {7, PatternMix::SingleKind, 7, 7, "t2a7.txt"},
    {8, PatternMix::SingleKind, 8, 8, "t2a8.txt"},
    {9, PatternMix::SingleKind, 9, 9, "t2a9.txt"},
    {10, PatternMix::SingleKind, 10, 10, "t2a10.txt"},
    {11, PatternMix::SingleKind, 11, 11, "t2a11.txt"},
    {101, PatternMix::Mix, 0, 1, "t2a101.txt"},
    {102, PatternMix::Mix, 2, 3, "t2a102.txt"},
    {103, PatternMix::Mix, 0, 3, "t2a103.txt"},
    {104, PatternMix::Mix, 4, 5, "t2a104.txt"},
    {105, PatternMix::Mix, 0, 9, "t2a105.txt"},
    {106, PatternMix::Mix, 6, 7, "t2a106.txt"},
    {107, PatternMix::Mix, 8, 9, "t2a107.txt"},
    {108, PatternMix::Mix, 4, 7, "t2a108.txt"},
    {109, PatternMix::Mix, 10, 11, "t2a109.txt"},
    {110, PatternMix::Mix, 0, 11, "t2a110.txt"},
};

// kPatterns must hold the patterns in exactly kDesigned's order. For each number, findPattern must
// return the address of that very catalogue entry, so an equal copy elsewhere fails.
TEST(PatternCatalogue, HoldsTheDesignedPatternsInOrderWithTheirKindsAndLists) {
    ASSERT_EQ(kPatterns.size(), kDesigned.size());
    for (std::size_t i = 0; i < kDesigned.size(); ++i) {
        const DesignedPattern& designed = kDesigned[i];
        const Pattern& pattern = kPatterns[i];
        EXPECT_EQ(pattern.number, designed.number) << i;
        EXPECT_EQ(pattern.mix, designed.mix) << designed.number;
        EXPECT_EQ(pattern.kinds.first, designed.firstKind) << designed.number;
        EXPECT_EQ(pattern.kinds.last, designed.lastKind) << designed.number;
        EXPECT_EQ(std::string(pattern.listFile), designed.listFile) << designed.number;
        EXPECT_EQ(findPattern(designed.number), &pattern) << designed.number;
    }
    // These numbers sit in the gaps and just past each run: 12 after kind 11, 100 and 111 on
    // either side of the mixes, and a negative number. None of them may find a pattern.
    for (const int notPattern : {-1, 12, 100, 111, 200}) {
        EXPECT_EQ(findPattern(notPattern), nullptr) << notPattern;
    }
}

// The menu places a button over the rows of each pattern's kinds in the pattern's column: the
// kinds' own buttons in the first column, one beside each row, and no two buttons of a column
// over the same row, or one would hide the other.
TEST(PatternCatalogue, GivesEveryPatternAPlaceOnTheMenuThatNoOtherCovers) {
    // For each menu column, the kind rows some pattern's button already covers. A second insert of
    // the same row returns false and reports which pattern overlaps.
    std::map<int, std::set<int>> rowsTakenInColumn;
    for (const Pattern& pattern : kPatterns) {
        EXPECT_LE(0, pattern.kinds.first) << pattern.number;
        EXPECT_LE(pattern.kinds.first, pattern.kinds.last) << pattern.number;
        EXPECT_LT(pattern.kinds.last, kKindCount) << pattern.number;
        // Column 0 holds exactly the single kinds, and a single kind is exactly a one-row range.
        // For example, pattern 3 covers only row 3 in column 0, while mix 103 spans rows 0 to 3 in
        // another column.
        EXPECT_EQ(pattern.menuColumn == 0, pattern.mix == PatternMix::SingleKind) << pattern.number;
        EXPECT_EQ(pattern.kinds.first == pattern.kinds.last, pattern.mix == PatternMix::SingleKind)
            << pattern.number;
        for (int row = pattern.kinds.first; row <= pattern.kinds.last; ++row) {
            EXPECT_TRUE(rowsTakenInColumn[pattern.menuColumn].insert(row).second)
                << pattern.number << " covers row " << row << " in column " << pattern.menuColumn;
        }
    }
    // Every kind's row must be taken in column 0, so each kind has its own button there.
    // patternOfKind(k) must then find the pattern numbered k.
    EXPECT_EQ(rowsTakenInColumn[0].size(), static_cast<std::size_t>(kKindCount));
    for (int kind = 0; kind < kKindCount; ++kind) {
        ASSERT_NE(patternOfKind(kind), nullptr) << kind;
        EXPECT_EQ(patternOfKind(kind)->number, kind);
    }
}

TEST(PatternTitles, NameEveryPatternOnceInWordsWithoutPlaceholders) {
    // Gathers the sheet titles; a repeated title shrinks the set and fails the size check below.
    QSet<QString> titles;
    for (const DesignedPattern& designed : kDesigned) {
        const QString title = patternSheetTitle(designed.number);
        EXPECT_FALSE(title.isEmpty()) << designed.number;
        // A second grader reads words, not the menu's "？？＋？".
        EXPECT_FALSE(title.contains(u'？')) << title.toStdString();
        EXPECT_FALSE(patternMenuName(designed.number).isEmpty()) << designed.number;
        titles.insert(title);
    }
    // Twenty-two distinct titles for the twenty-two designed patterns.
    EXPECT_EQ(titles.size(), static_cast<qsizetype>(kDesigned.size()));
    // Numbers that are no pattern give an empty sheet title and an empty menu name rather than
    // some fallback text.
    for (const int notPattern : {12, 100, 111, -1}) {
        EXPECT_TRUE(patternSheetTitle(notPattern).isEmpty()) << notPattern;
        EXPECT_TRUE(patternMenuName(notPattern).isEmpty()) << notPattern;
    }
}

// One expected text: a label for the test name, the function under test, its argument and the
// UTF-16 text expected. Holding the function as a plain pointer lets sheet, menu, row and kind
// functions share one table.
struct TitleCase {
    const char* what;
    QString (*title)(int);
    int number;
    const char16_t* expected;
};

class PatternTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(PatternTitle, IsTheDesignedText) {
    const TitleCase& c = GetParam();
    // The expected literal is converted from UTF-16, so full-width characters and spaces compare
    // exactly.
    EXPECT_EQ(c.title(c.number), QString::fromUtf16(c.expected)) << c.what << " " << c.number;
}

INSTANTIATE_TEST_SUITE_P(
    SheetsMenuAndKinds, PatternTitle,
    ::testing::Values(
        TitleCase{"Sheet", patternSheetTitle, 2, u"くりあがりの　ある　たしざん"},
        TitleCase{"Sheet", patternSheetTitle, 10, u"かけ算（九九）"},
        TitleCase{"Sheet", patternSheetTitle, 105, u"まぜて　たしざん・ひきざん　ぜんぶ"},
        TitleCase{"Menu", patternMenuName, 2, u"たしざん　？？＋？くりあがり"},
        TitleCase{"Menu", patternMenuName, 5, u"ひきざん　？？０－？０"},
        TitleCase{"Menu", patternMenuName, 10, u"かけ算"},
        TitleCase{"Menu", patternMenuName, 109, u"まぜて　かけ算・わり算"},
        TitleCase{"Row", kindRowCaption, 0, u"　＋　？？＋？"},
        TitleCase{"Row", kindRowCaption, 11, u"　÷　　わり算"},
        TitleCase{"Row", kindRowCaption, 12, u""},
        TitleCase{"KindSheet", kindSheetTitle, 4, u"なん十の　たしざん（百を　こえる）"},
        TitleCase{"KindSheet", kindSheetTitle, -1, u""},
        TitleCase{"KindShort", kindShortTitle, 1, u"なん十から　ひく"},
        TitleCase{"KindShort", kindShortTitle, 3, u"くりさがり"},
        TitleCase{"KindShort", kindShortTitle, 12, u""}),
    [](const ::testing::TestParamInfo<TitleCase>& info) {
        // gtest test names allow only letters, digits and underscores. A negative number is
        // therefore written as Minus plus its magnitude, e.g. KindSheet with -1 becomes
        // KindSheetMinus1.
        const int number = info.param.number;
        return std::string(info.param.what) + (number < 0 ? "Minus" : "") +
               std::to_string(number < 0 ? -number : number);
    });

// The command lines name the pattern numbers as the design numbers them.
TEST(PatternTitles, TellThePatternNumbersAsRuns) {
    // The range sign and the separator between runs are both parameters. Each call gives the same
    // two runs, 0 to 11 and 101 to 110, with the gap between the single kinds and the mixes.
    EXPECT_EQ(patternNumberRuns(u"..", u" or "), QStringLiteral("0..11 or 101..110"));
    EXPECT_EQ(patternNumberRuns(u"..", u", "), QStringLiteral("0..11, 101..110"));
    EXPECT_EQ(patternNumberRuns(u"〜", u" か "), QStringLiteral("0〜11 か 101〜110"));
    EXPECT_EQ(patternNumberRuns(u"〜", u"、"), QStringLiteral("0〜11、101〜110"));
}

}  // namespace
}  // namespace domain
