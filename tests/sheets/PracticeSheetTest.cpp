// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QSet>
#include <memory>

#include "domain/DistinctFill.h"
#include "domain/Patterns.h"
#include "sheets/PracticeSheet.h"
#include "sheets/SeededSource.h"
#include "sheets/SheetPatternTitles.h"

namespace sheets {
namespace {

// Each pattern number must get a title that is not empty. Since a set keeps only distinct titles,
// a set as large as the list of pattern numbers shows that no two patterns share a title. The
// numbers 12, 100 and 111 get an empty title.
TEST(SheetPatternTitles, NameEachOfThe22PatternsOnce) {
    QSet<QString> titles;
    for (const int patternNo : problems::kPatternNumbers) {
        const QString title = sheetPatternTitle(patternNo);
        EXPECT_FALSE(title.isEmpty()) << patternNo;
        titles.insert(title);
    }
    EXPECT_EQ(titles.size(), static_cast<qsizetype>(problems::kPatternNumbers.size()));
    EXPECT_EQ(sheetPatternTitle(2), QStringLiteral("たしざん　？？＋？くりあがり"));
    EXPECT_TRUE(sheetPatternTitle(12).isEmpty());
    EXPECT_TRUE(sheetPatternTitle(100).isEmpty());
    EXPECT_TRUE(sheetPatternTitle(111).isEmpty());
}

// A sheet's blocks are what two tests in a row would show, and its key is theirs.
TEST(PracticeSheets, AreBlocksOfTheTestsFillWithTheirAnswers) {
    // The same seed is passed to the sheets and, below, to a second generator, so that generator
    // replays the draws the two sheets were made from.
    constexpr std::uint64_t kSeed = 77;
    const std::vector<PracticeSheet> made = makePracticeSheets(108, 2, kSeed);
    ASSERT_EQ(made.size(), 2u);

    problems::ProblemGenerator tests(std::make_unique<SeededSource>(kSeed));
    // Sheets are numbered from 1: the first sheet is 1 and the second is 2.
    for (std::size_t s = 0; s < made.size(); ++s) {
        EXPECT_EQ(made[s].patternNo, 108);
        EXPECT_EQ(made[s].sheetNumber, static_cast<int>(s) + 1);
        for (const SheetBlock& block : made[s].blocks) {
            // Each block must match the next board this generator fills for pattern 108, slot by
            // slot. The block's answers are the generator's correct answers for that board, so the
            // key follows the shown problems.
            const problems::ShownBoard board = problems::fillDistinctProblems(tests, 108);
            for (std::size_t slot = 0; slot < block.size(); ++slot) {
                EXPECT_EQ(block[slot].shown, board[slot]);
                EXPECT_EQ(block[slot].answer, tests.correctAnswers[slot]);
            }
        }
    }
}

TEST(PracticeSheets, RepeatForASeedAndDifferForAnother) {
    // Gathers the printed text of every problem on the one sheet made for pattern 8, block after
    // block, so two seeds can be compared as whole lists.
    auto firstRow = [](std::uint64_t seed) {
        const PracticeSheet sheet = makePracticeSheets(8, 1, seed).front();
        QStringList rows;
        for (const SheetBlock& block : sheet.blocks) {
            for (const SheetProblem& problem : block) rows << problemText(problem.shown);
        }
        return rows;
    };
    EXPECT_EQ(firstRow(5), firstRow(5));
    EXPECT_NE(firstRow(5), firstRow(6));
}

TEST(PracticeSheets, AreNotMadeForANumberThatIsNoPattern) {
    // A number that is no pattern, such as 12 or -1, yields an empty list of sheets, whatever
    // count or seed is asked for.
    EXPECT_TRUE(makePracticeSheets(12, 3, 1).empty());
    EXPECT_TRUE(makePracticeSheets(-1, 3, 1).empty());
}

TEST(PracticeSheets, PrintAProblemUpToTheEqualsSign) {
    // The left number, the operator and the right number are joined by single spaces, and the text
    // ends in the equals sign with no answer.
    EXPECT_EQ(problemText({QStringLiteral("37"), QStringLiteral("\uFF0B"), QStringLiteral("3")}),
              QStringLiteral("37 ＋ 3 ＝"));
}

}  // namespace
}  // namespace sheets
