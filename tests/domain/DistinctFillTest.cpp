// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QString>

#include "domain/DistinctFill.h"
#include "domain/Patterns.h"
#include "support/ProblemsTestSupport.h"

namespace domain::testkit {
namespace {

constexpr int kTimesTable = 10;

// Times-table draws for ten slots: left operand, then right operand.
std::vector<int> timesTableDraws(const std::vector<std::pair<int, int>>& problems) {
    std::vector<int> draws;
    for (const auto& [left, right] : problems) {
        draws.push_back(left);
        draws.push_back(right);
    }
    return draws;
}

ShownBoard timesTableBoard(const std::vector<std::pair<int, int>>& problems) {
    ShownBoard board;
    for (std::size_t slot = 0; slot < board.size(); ++slot) {
        board[slot] = {QString::number(problems[slot].first), QString(QChar(0x00D7)),
                       QString::number(problems[slot].second)};
    }
    return board;
}

const std::vector<std::pair<int, int>> kTenDistinct = {{2, 1}, {3, 5}, {5, 3}, {9, 9}, {4, 4},
                                                       {6, 7}, {7, 6}, {8, 2}, {2, 8}, {3, 3}};

// Rows are the same only when all three texts are: swapped operands or another operator make
// another problem.
TEST(DistinctFill, RowsDifferingInOperandOrderOrOperatorAllStand) {
    constexpr int kTimesAndDivision = 109;
    // Per slot: the kind, then left and right operand (kind 10) or quotient and divisor (kind 11).
    const std::vector<int> draws = {10, 3, 5, 10, 5, 3, 10, 6, 2, 11, 3, 2, 11, 2, 4,
                                    10, 8, 4, 10, 9, 9, 11, 9, 9, 11, 2, 2, 10, 4, 2};
    const QString times(QChar(0x00D7));
    const QString divide(QChar(0x00F7));
    const ShownBoard expected = {{{"3", times, "5"},
                                  {"5", times, "3"},
                                  {"6", times, "2"},
                                  {"6", divide, "2"},
                                  {"8", divide, "4"},
                                  {"8", times, "4"},
                                  {"9", times, "9"},
                                  {"81", divide, "9"},
                                  {"4", divide, "2"},
                                  {"4", times, "2"}}};
    GeneratorWith<ScriptedOutcomeSource> scripted(std::make_unique<ScriptedOutcomeSource>(draws));

    EXPECT_EQ(fillDistinctProblems(scripted.generator, kTimesAndDivision), expected);
    EXPECT_EQ(scripted.source->remaining(), 0u);
}

TEST(DistinctFill, ARepeatThrowsTheWholePassAwayAfterFinishingIt) {
    // Slot 7 repeats slot 2; the pass still runs to slot 9 before it is thrown away.
    std::vector<std::pair<int, int>> withRepeat = {{9, 1}, {9, 2}, {9, 3}, {9, 4}, {9, 5},
                                                   {9, 6}, {9, 7}, {9, 3}, {9, 8}, {9, 9}};
    std::vector<int> draws = timesTableDraws(withRepeat);
    const std::vector<int> cleanPass = timesTableDraws(kTenDistinct);
    draws.insert(draws.end(), cleanPass.begin(), cleanPass.end());
    GeneratorWith<ScriptedOutcomeSource> scripted(std::make_unique<ScriptedOutcomeSource>(draws));

    const ShownBoard board = fillDistinctProblems(scripted.generator, kTimesTable);

    EXPECT_EQ(board, timesTableBoard(kTenDistinct));
    EXPECT_EQ(scripted.source->remaining(), 0u);
    for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
        EXPECT_EQ(scripted.generator.correctAnswers()[slot],
                  kTenDistinct[slot].first * kTenDistinct[slot].second);
    }
}

ProblemWithAnswer rowWithAnswer(const ShownProblem& row, std::int16_t answer) {
    return {row.leftText.toInt(), row.operatorText.toStdString(), row.rightText.toInt(), answer};
}

// Passes the draws of another source through until a generous budget is spent, so that a fill
// that never comes out clean fails the test instead of running forever.
class DrawBudgetSource final : public domain::RandomSource {
  public:
    DrawBudgetSource(std::unique_ptr<domain::RandomSource> inner, int budget)
        : inner_(std::move(inner)), budget_(budget) {}
    void reseedFromTimer() override { inner_->reseedFromTimer(); }
    float nextUnit() override {
        if (budget_ > 0) {
            --budget_;
            return inner_->nextUnit();
        }
        return overrun_.failAndContinue();
    }

  private:
    std::unique_ptr<domain::RandomSource> inner_;
    int budget_;
    DrawOverrun overrun_{"the fill needed more draws than any sound source"};
};

class DistinctFillOfPattern : public ::testing::TestWithParam<int> {};

// The program's own random mixing with a timer that never moves: every draw of every fill falls
// within one tick, the hardest case for getting ten distinct problems.
TEST_P(DistinctFillOfPattern, GivesTenDistinctProblemsOfThePatternWithTheirAnswers) {
    const int patternNo = GetParam();
    const Distribution possible = statedPatternDistribution(patternNo);
    // A hundred fills take some twenty thousand draws for the kinds of only 36 problems.
    ProblemGenerator generator(std::make_unique<DrawBudgetSource>(
        reproducibleTimeReseededSource(static_cast<std::uint64_t>(patternNo)), 1'000'000));
    // Each fill after the first starts from the answers of the one before.
    for (int fill = 0; fill < 100; ++fill) {
        const ShownBoard board = fillDistinctProblems(generator, patternNo);

        for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
            const ProblemWithAnswer row =
                rowWithAnswer(board[slot], generator.correctAnswers()[slot]);
            ASSERT_TRUE(possible.contains(row))
                << "fill " << fill << ", slot " << slot << ": " << row;
            for (std::size_t earlier = 0; earlier < slot; ++earlier)
                ASSERT_NE(board[earlier], board[slot]) << "fill " << fill << ", slot " << slot;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllPatterns, DistinctFillOfPattern, ::testing::ValuesIn(kPatternNumbers),
                         [](const auto& info) { return "Pattern" + std::to_string(info.param); });

TEST(DistinctFill, ANumberThatIsNoPatternGeneratesNothing) {
    GeneratorWith<ScriptedOutcomeSource> scripted(
        std::make_unique<ScriptedOutcomeSource>(std::vector<int>{}));
    const AnswerKey before = scripted.generator.correctAnswers();
    for (const int notAPattern : {-1, 12, 100, 111}) {
        const ShownBoard board = fillDistinctProblems(scripted.generator, notAPattern);
        EXPECT_EQ(board, ShownBoard{});
    }
    EXPECT_TRUE(scripted.source->boundsSeen.empty());
    EXPECT_EQ(scripted.generator.correctAnswers(), before);
}

}  // namespace
}  // namespace domain::testkit
