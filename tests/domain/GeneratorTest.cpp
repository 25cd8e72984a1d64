// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "domain/Patterns.h"
#include "support/ProblemsTestSupport.h"

namespace domain::testkit {
namespace {

using Generator = void (ProblemGenerator::*)();
// Maps each kind number to its generator; the position in this table is the kind used by the
// scripted, extremes and per-slot cases below.
const std::array<Generator, kKindCount> kGenerators = {
    &ProblemGenerator::addUpToNextTen,       &ProblemGenerator::subtractFromWholeTen,
    &ProblemGenerator::addOnesWithCarry,     &ProblemGenerator::subtractOnesWithBorrow,
    &ProblemGenerator::addTensAcrossHundred, &ProblemGenerator::subtractTensBelowHundred,
    &ProblemGenerator::addHundreds,          &ProblemGenerator::subtractHundreds,
    &ProblemGenerator::addTwoDigitNumbers,   &ProblemGenerator::subtractTwoDigitNumbers,
    &ProblemGenerator::multiplyInTimesTable, &ProblemGenerator::divideExactly,
};

// Calls the generator for kind through the member pointer; kind must lie in 0 to kKindCount - 1,
// as nothing checks it.
void runKind(ProblemGenerator& generator, int kind) {
    (generator.*kGenerators[static_cast<std::size_t>(kind)])();
}

// drawnValues are handed out by the scripted source in order, and bounds lists the (low, high)
// pair each draw is expected to ask for.
struct ScriptedCase {
    const char* name;
    int kind;
    std::vector<int> drawnValues;
    std::vector<std::pair<int, int>> bounds;
    ProblemWithAnswer problem;

    friend void PrintTo(const ScriptedCase& c, std::ostream* out) { *out << c.name; }
};

class GeneratorScripted : public ::testing::TestWithParam<ScriptedCase> {};

// The draws of each generator in their order and with their bounds, and what they make.
TEST_P(GeneratorScripted, DrawsInOrderAndBuildsTheProblem) {
    const ScriptedCase& c = GetParam();
    GeneratorWith<ScriptedOutcomeSource> scripted(
        std::make_unique<ScriptedOutcomeSource>(c.drawnValues));
    ProblemGenerator& generator = scripted.generator;
    // The generator writes into the selected slot, and problemInCurrentSlot reads the same slot
    // back.
    generator.selectSlot(4);

    runKind(generator, c.kind);

    // A remaining count of zero means the generator used exactly the scripted draws, no more and
    // no fewer.
    EXPECT_EQ(scripted.source->boundsSeen, c.bounds);
    EXPECT_EQ(scripted.source->remaining(), 0u);
    EXPECT_EQ(problemInCurrentSlot(generator), c.problem);
    // drawLow and drawHigh keep the bounds of the last draw made.
    const std::pair<int, int> lastBounds(generator.drawLow(), generator.drawHigh());
    EXPECT_EQ(lastBounds, c.bounds.back());
}

// The later bounds follow from earlier draws: in kind 2 the right operand's low bound is 11 minus
// the left's ones digit (47 gives 4, 82 gives 9), and in kind 9 the right's high bound is one
// below the left (73 gives 72, 20 gives 19), so the difference is at least 1.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GeneratorScripted,
    ::testing::Values(
        ScriptedCase{"Kind0", 0, {3, 7}, {{1, 9}, {1, 9}}, {37, "＋", 3, 40}},
        ScriptedCase{"Kind1", 1, {6, 4}, {{2, 10}, {1, 9}}, {60, "－", 4, 56}},
        ScriptedCase{"Kind2", 2, {4, 18, 8}, {{1, 8}, {1, 33}, {4, 9}}, {47, "＋", 8, 55}},
        ScriptedCase{"Kind2OnesDigit2", 2, {8, 1, 9}, {{1, 8}, {1, 33}, {9, 9}}, {82, "＋", 9, 91}},
        ScriptedCase{"Kind3", 3, {5, 21, 7}, {{2, 9}, {1, 33}, {3, 9}}, {52, "－", 7, 45}},
        ScriptedCase{"Kind4", 4, {15, 7}, {{1, 33}, {5, 9}}, {60, "＋", 70, 130}},
        ScriptedCase{"Kind5", 5, {16, 5}, {{1, 33}, {4, 9}}, {130, "－", 50, 80}},
        ScriptedCase{"Kind6", 6, {26, 5}, {{2, 41}, {1, 6}}, {300, "＋", 500, 800}},
        ScriptedCase{"Kind6Left800", 6, {2, 1}, {{2, 41}, {1, 1}}, {800, "＋", 100, 900}},
        ScriptedCase{"Kind6Left100", 6, {41, 8}, {{2, 41}, {1, 8}}, {100, "＋", 800, 900}},
        ScriptedCase{"Kind7", 7, {16, 3}, {{1, 33}, {1, 6}}, {700, "－", 300, 400}},
        ScriptedCase{"Kind8", 8, {47, 38}, {{10, 99}, {10, 99}}, {47, "＋", 38, 85}},
        ScriptedCase{"Kind9", 9, {73, 28}, {{20, 99}, {10, 72}}, {73, "－", 28, 45}},
        ScriptedCase{"Kind9Left20", 9, {20, 19}, {{20, 99}, {10, 19}}, {20, "－", 19, 1}},
        ScriptedCase{"Kind10", 10, {7, 8}, {{2, 9}, {1, 9}}, {7, "×", 8, 56}},
        // The answer is the drawn quotient; the dividend is quotient times divisor.
        ScriptedCase{"Kind11", 11, {7, 6}, {{2, 9}, {2, 9}}, {42, "÷", 6, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

// Always yields the same r.
class ConstantUnitSource final : public domain::RandomSource {
  public:
    // Makes every draw sit at one end of its range, so a generator's smallest and largest problems
    // can be read off directly.
    explicit ConstantUnitSource(float r) : r_(r) {}
    void reseedFromTimer() override {}
    float nextUnit() override { return r_; }

  private:
    float r_;
};

// withAllZero is the problem built when every draw returns 0, and withAllLargest the one built
// when every draw returns the largest float below 1.
struct ExtremesCase {
    int kind;
    ProblemWithAnswer withAllZero;
    ProblemWithAnswer withAllLargest;

    friend void PrintTo(const ExtremesCase& c, std::ostream* out) { *out << "kind " << c.kind; }
};

class GeneratorExtremes : public ::testing::TestWithParam<ExtremesCase> {};

// r = 0 and the largest r below 1 in every draw, including the draws whose bounds are equal.
TEST_P(GeneratorExtremes, SmallestAndLargestR) {
    // Neither generator selects a slot, so each writes and reads the slot it starts on.
    const ExtremesCase& c = GetParam();
    ProblemGenerator zero(std::make_unique<ConstantUnitSource>(0.0f));
    ProblemGenerator largest(std::make_unique<ConstantUnitSource>(kLargestUnitBelowOne));
    runKind(zero, c.kind);
    runKind(largest, c.kind);
    EXPECT_EQ(problemInCurrentSlot(zero), c.withAllZero);
    EXPECT_EQ(problemInCurrentSlot(largest), c.withAllLargest);
}

// Kind 0, for example, runs from 11 + 9 = 20 to 99 + 1 = 100, and kind 10 from 2 × 1 to 9 × 9,
// matching the scripted bounds (2, 9) and (1, 9).
INSTANTIATE_TEST_SUITE_P(
    Kinds, GeneratorExtremes,
    ::testing::Values(ExtremesCase{0, {11, "＋", 9, 20}, {99, "＋", 1, 100}},
                      ExtremesCase{1, {20, "－", 1, 19}, {100, "－", 9, 91}},
                      ExtremesCase{2, {12, "＋", 9, 21}, {89, "＋", 9, 98}},
                      ExtremesCase{3, {28, "－", 9, 19}, {91, "－", 9, 82}},
                      ExtremesCase{4, {20, "＋", 90, 110}, {90, "＋", 90, 180}},
                      ExtremesCase{5, {180, "－", 90, 90}, {110, "－", 90, 20}},
                      ExtremesCase{6, {800, "＋", 100, 900}, {100, "＋", 800, 900}},
                      ExtremesCase{7, {200, "－", 100, 100}, {900, "－", 800, 100}},
                      ExtremesCase{8, {10, "＋", 10, 20}, {99, "＋", 99, 198}},
                      ExtremesCase{9, {20, "－", 10, 10}, {99, "－", 98, 1}},
                      ExtremesCase{10, {2, "×", 1, 2}, {9, "×", 9, 81}},
                      ExtremesCase{11, {4, "÷", 2, 2}, {81, "÷", 9, 9}}),
    [](const auto& info) { return "Kind" + std::to_string(info.param.kind); });

// One generator seeded with 7 runs every kind in every slot, so answers build up across
// iterations; the key is captured again before each run.
TEST(Generator, ChangesOnlyTheAnswerOfItsOwnSlot) {
    ProblemGenerator generator(reproducibleTimeReseededSource(7));
    for (int kind = 0; kind < kKindCount; ++kind) {
        for (std::int16_t slot = 0; slot < kSlotCount; ++slot) {
            SCOPED_TRACE(::testing::Message() << "kind " << kind << ", slot " << slot);
            const AnswerKey before = generator.correctAnswers();
            generator.selectSlot(slot);

            runKind(generator, kind);

            for (std::int16_t other = 0; other < kSlotCount; ++other) {
                if (other != slot) {
                    EXPECT_EQ(generator.correctAnswers()[other], before[other]);
                }
            }
            EXPECT_TRUE(statedKindDistribution(kind).contains(problemInCurrentSlot(generator)));
        }
    }
}

}  // namespace
}  // namespace domain::testkit
