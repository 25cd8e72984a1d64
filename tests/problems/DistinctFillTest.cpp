/*
 * Checks fillDistinctProblems, which fills a ten-slot board with problems for a pattern number and
 * stores each slot's answer in the generator's correctAnswers. Scripted tests feed a
 * ScriptedOutcomeSource an exact list of draws, two per slot. The board that comes out, and the
 * count of draws left, then show how many passes the fill made. A parameterised test runs every
 * pattern in kPatternNumbers a hundred times through a reproducible time-reseeded source and
 * checks each row against the pattern's stated distribution and against the earlier slots. Numbers
 * that are no pattern must draw nothing and must leave the answers untouched.
 */
#include <gtest/gtest.h>

#include <QString>

#include "ProblemsTestSupport.h"
#include "problems/DistinctFill.h"
#include "problems/Patterns.h"

namespace problems::testkit {
namespace {

// The scripted tests rely on this pattern taking exactly two draws per slot, left operand then
// right, and showing a times sign on the board.
constexpr int kTimesTable = 10;

// Times-table draws for ten slots: left operand, then right operand.
std::vector<int> timesTableDraws(const std::vector<std::pair<int, int>>& problems) {
    std::vector<int> draws;
    // The order of the flattened list must match the order in which the generator asks the source
    // for values: {{2,1},{3,5}} becomes the script 2, 1, 3, 5.
    for (const auto& [left, right] : problems) {
        draws.push_back(left);
        draws.push_back(right);
    }
    return draws;
}

// Builds the board expected from a problem list: each slot gets the left number, U+00D7 as its
// operator text, and the right number. problems must hold at least board.size() entries, because
// slots index it directly.
ShownBoard timesTableBoard(const std::vector<std::pair<int, int>>& problems) {
    ShownBoard board;
    for (std::size_t slot = 0; slot < board.size(); ++slot) {
        board[slot] = {QString::number(problems[slot].first), QString(QChar(0x00D7)),
                       QString::number(problems[slot].second)};
    }
    return board;
}

// No two entries are alike, but {3,5}/{5,3}, {6,7}/{7,6} and {8,2}/{2,8} are mirrored pairs. The
// fill must therefore judge distinctness on the ordered problem, not on the product or on the set
// of operands.
const std::vector<std::pair<int, int>> kTenDistinct = {{2, 1}, {3, 5}, {5, 3}, {9, 9}, {4, 4},
                                                       {6, 7}, {7, 6}, {8, 2}, {2, 8}, {3, 3}};

TEST(DistinctFill, MirroredProblemsBothStandOnTheBoard) {
    GeneratorWith<ScriptedOutcomeSource> scripted(
        std::make_unique<ScriptedOutcomeSource>(timesTableDraws(kTenDistinct)));
    const ShownBoard board = fillDistinctProblems(scripted.generator, kTimesTable);
    // An exact match with the board built from the same list shows that the mirrored pairs were
    // kept, not redrawn.
    EXPECT_EQ(board, timesTableBoard(kTenDistinct));
    // No draws left means one pass of twenty draws was enough; any redraw would have needed more
    // values than were scripted.
    EXPECT_EQ(scripted.source->remaining(), 0u);
}

TEST(DistinctFill, ARepeatThrowsTheWholePassAwayAfterFinishingIt) {
    // Slot 7 repeats slot 2; the pass still runs to slot 9 before it is thrown away.
    std::vector<std::pair<int, int>> withRepeat = {{9, 1}, {9, 2}, {9, 3}, {9, 4}, {9, 5},
                                                   {9, 6}, {9, 7}, {9, 3}, {9, 8}, {9, 9}};
    // The script holds a full twenty-draw pass that contains a repeat, followed by a clean pass.
    // The clean pass lines up with slot 0 only if the first pass is used up to its end.
    std::vector<int> draws = timesTableDraws(withRepeat);
    const std::vector<int> cleanPass = timesTableDraws(kTenDistinct);
    draws.insert(draws.end(), cleanPass.begin(), cleanPass.end());
    GeneratorWith<ScriptedOutcomeSource> scripted(std::make_unique<ScriptedOutcomeSource>(draws));

    const ShownBoard board = fillDistinctProblems(scripted.generator, kTimesTable);

    EXPECT_EQ(board, timesTableBoard(kTenDistinct));
    // All forty draws were used, so the rejected pass read all twenty of its values instead of
    // stopping at slot 7.
    EXPECT_EQ(scripted.source->remaining(), 0u);
    // The answers must come from the clean pass. Slot 7 of the first pass would give 9*3 = 27,
    // while the clean slot 7 expects 8*2 = 16.
    for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
        EXPECT_EQ(scripted.generator.correctAnswers[slot],
                  kTenDistinct[slot].first * kTenDistinct[slot].second);
    }
}

// Turns a shown row back into numbers and operator text, together with the slot's recorded answer,
// so the row can be looked up in the pattern's Distribution.
ProblemWithAnswer rowWithAnswer(const ShownProblem& row, std::int16_t answer) {
    return {row.leftText.toInt(), row.operatorText.toStdString(), row.rightText.toInt(), answer};
}

class DistinctFillOfPattern : public ::testing::TestWithParam<int> {};

// The program's own random mixing with a timer that never moves: every draw of every fill falls
// within one tick, the hardest case for getting ten distinct problems.
TEST_P(DistinctFillOfPattern, GivesTenDistinctProblemsOfThePatternWithTheirAnswers) {
    const int patternNo = GetParam();
    const Distribution possible = statedPatternDistribution(patternNo);
    ProblemGenerator generator(
        reproducibleTimeReseededSource(static_cast<std::uint64_t>(patternNo)));
    // Before each fill, -1 is written into every answer, so a slot whose answer the fill leaves
    // unset keeps -1 and is checked against the distribution as it is.
    constexpr std::int16_t kStale = -1;

    // A hundred fills on the same generator, each one starting from the source state the previous
    // fill left behind.
    for (int fill = 0; fill < 100; ++fill) {
        generator.correctAnswers.fill(kStale);
        const ShownBoard board = fillDistinctProblems(generator, patternNo);

        for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
            const ProblemWithAnswer row =
                rowWithAnswer(board[slot], generator.correctAnswers[slot]);
            ASSERT_TRUE(possible.contains(row))
                << "fill " << fill << ", slot " << slot << ": " << row;
            // Each slot is compared with every earlier one, which makes 45 comparisons for the ten
            // slots of one fill.
            for (std::size_t earlier = 0; earlier < slot; ++earlier)
                ASSERT_NE(board[earlier], board[slot]) << "fill " << fill << ", slot " << slot;
        }
    }
}

// One instance per pattern number; the name generator gives each one a name such as Pattern105.
INSTANTIATE_TEST_SUITE_P(AllPatterns, DistinctFillOfPattern, ::testing::ValuesIn(kPatternNumbers),
                         [](const auto& info) { return "Pattern" + std::to_string(info.param); });

TEST(DistinctFill, ANumberThatIsNoPatternGeneratesNothing) {
    GeneratorWith<ScriptedOutcomeSource> scripted(
        std::make_unique<ScriptedOutcomeSource>(std::vector<int>{}));
    // The answers are preset to 5 to show that an unknown pattern writes no answer at all.
    scripted.generator.correctAnswers.fill(5);
    // -1, 12, 100 and 111 all lie just outside the numbers the menu tests use, kinds 0 to 11 and
    // mixes 101 to 110.
    for (const int notAPattern : {-1, 12, 100, 111}) {
        const ShownBoard board = fillDistinctProblems(scripted.generator, notAPattern);
        EXPECT_EQ(board, ShownBoard{});
    }
    // No bounds were asked of the source, so the number is rejected before any draw is made.
    EXPECT_TRUE(scripted.source->boundsSeen.empty());
    for (const std::int16_t answer : scripted.generator.correctAnswers) EXPECT_EQ(answer, 5);
}

}  // namespace
}  // namespace problems::testkit
