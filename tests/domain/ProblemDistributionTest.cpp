// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "domain/Patterns.h"
#include "support/ProblemsTestSupport.h"

namespace domain::testkit {
namespace {

// The problems and probabilities below are written down from the figures this program promises
// (81 problems of 1/81 for kind 0, 1/264 ... 7/2112 for kind 2, 1/20 for 800 + 100, ...); the
// first test checks that they were written down whole.
TEST(StatedDistribution, EachKindHasItsNumberOfProblems) {
    for (int kind = 0; kind < kKindCount; ++kind) {
        EXPECT_EQ(static_cast<int>(statedKindDistribution(kind).size()),
                  statedDistinctProblemCount(kind))
            << "kind " << kind;
    }
}

class PatternDistribution : public ::testing::TestWithParam<int> {};

// Every combination of draw outcomes of one slot step, each weighed exactly: the pattern makes
// exactly the problems of its kinds, each exactly as likely as promised.
TEST_P(PatternDistribution, SlotStepMakesExactlyThePromisedProblemsAndProbabilities) {
    const int patternNo = GetParam();
    std::set<int> drawCounts;
    const Distribution enumerated = enumerateOutcomes(
        [patternNo](ProblemGenerator& generator) { generator.slotStep(patternNo); }, &drawCounts);

    const std::string differences =
        describeDifferences(enumerated, statedPatternDistribution(patternNo));
    EXPECT_TRUE(differences.empty()) << differences;

    // A single kind is run directly; a mix first draws the kind.
    const KindRange range = *kindRangeOfPattern(patternNo);
    const int kindDraw = isMixPattern(patternNo) ? 1 : 0;
    std::set<int> expectedDrawCounts;
    for (int kind = range.firstKind; kind <= range.lastKind; ++kind)
        expectedDrawCounts.insert(statedDrawCount(kind) + kindDraw);
    EXPECT_EQ(drawCounts, expectedDrawCounts);
}

INSTANTIATE_TEST_SUITE_P(AllPatterns, PatternDistribution, ::testing::ValuesIn(kPatternNumbers),
                         [](const auto& info) { return "Pattern" + std::to_string(info.param); });

// rand draws the kind from the bounds its caller left as the last draw's.
TEST(Rand, DrawsTheKindFromTheCallersBounds) {
    const Distribution enumerated = enumerateOutcomes([](ProblemGenerator& generator) {
        generator.setDrawBounds(10, 11);
        generator.generateOfDrawnKind();
    });
    EXPECT_EQ(describeDifferences(enumerated, statedPatternDistribution(109)), "");
}

}  // namespace
}  // namespace domain::testkit
