// SPDX-License-Identifier: GPL-3.0-or-later

// Review sheets made of the facts a class missed: those facts first, most missed first, each at
// least once, and problems of the same kinds after them.

#include <gtest/gtest.h>

#include <QDate>
#include <QTime>
#include <algorithm>
#include <set>
#include <vector>

#include "domain/ClassRecord.h"
#include "domain/Patterns.h"
#include "storage/RecordCsvCodec.h"
#include "support/KindRules.h"
#include "worksheets/RecipeTitle.h"
#include "worksheets/ReviewSheets.h"
#include "worksheets/SheetCode.h"

namespace {

using domain::Fact;
using domain::MissedFact;
using domain::Operation;
using sheettest::PrintedProblem;
using worksheets::PracticeSheet;
using worksheets::ProblemsPerPage;
using worksheets::SheetProblem;

// One bit per pattern, placed at the pattern's index in kPatternNumbers, so a MissedFact's pattern
// mask can be built from pattern numbers. A mask of 0 (as in the no-known-pattern test) sets no
// pattern at all.
std::uint32_t patternMark(int patternNo) {
    const auto& numbers = domain::kPatternNumbers;
    return 1u << (std::find(numbers.begin(), numbers.end(), patternNo) - numbers.begin());
}

// Facts of kind 2 (two digits plus one, with a carry), missed in pattern 2: n of them, the
// first missed most.
std::vector<MissedFact> carryFacts(int count) {
    // Each pushed fact has ones + right of at least 11, so its ones column always carries. For
    // tens = 1 that gives 12 + 9, then 13 + 8 and 13 + 9, and so on. Each tens value yields 1 + 2
    // + … + 8 = 36 facts, 288 over all eight, far more than any test asks for.
    std::vector<MissedFact> facts;
    for (int tens = 1; tens <= 8 && static_cast<int>(facts.size()) < count; ++tens) {
        for (int ones = 2; ones <= 9 && static_cast<int>(facts.size()) < count; ++ones) {
            for (int right = 11 - ones; right <= 9 && static_cast<int>(facts.size()) < count;
                 ++right) {
                // The missed count falls by one per pushed fact (1000, 999, 998, …), so index
                // order is exactly most-missed-first order and no two facts tie. The count before
                // it is always five more.
                const int missed = 1000 - static_cast<int>(facts.size());
                facts.push_back({{10 * tens + ones, Operation::Plus, right},
                                 missed + 5,
                                 missed,
                                 patternMark(2)});
            }
        }
    }
    return facts;
}

// Dereferences without a check, so every problem passed here must map to a fact.
Fact factOf(const SheetProblem& problem) { return *domain::factOf(problem.shown); }

// Rebuilds the printed row from the fact's operands, the shown operator text and the sheet's
// answer, so sheettest can recheck the answer and the kind from what a pupil would see.
PrintedProblem printed(const SheetProblem& problem) {
    const Fact fact = factOf(problem);
    return {0, fact.left, problem.shown.operatorText, fact.right, problem.answer};
}

// A sheet is sound when it holds exactly perPage problems, each answer equals the one sheettest
// computes from the printed row, and no fact appears twice. An ASSERT failure here leaves only
// this helper; the caller goes on.
void expectSoundSheet(const PracticeSheet& sheet, int perPage) {
    ASSERT_EQ(static_cast<int>(sheet.problems.size()), perPage);
    std::set<Fact> seen;
    for (const SheetProblem& problem : sheet.problems) {
        const PrintedProblem row = printed(problem);
        SCOPED_TRACE(row.text().toStdString());
        EXPECT_EQ(problem.answer, sheettest::rightAnswer(row));
        EXPECT_TRUE(seen.insert(factOf(problem)).second) << "no fact twice on a sheet";
    }
}

// One way to share a list of facts over sheets, with the expected layout spelled out per sheet.
struct ReviewCase {
    const char* name;
    int facts;
    int sheets;
    ProblemsPerPage perPage;
    // The facts each sheet begins with, as indices into the facts (most missed first).
    std::vector<std::pair<int, int>> sharePerSheet;  // first and count

    // Lets gtest print the case by its name instead of raw bytes.
    friend void PrintTo(const ReviewCase& c, std::ostream* out) { *out << c.name; }
};

class ReviewSheetsOfMissedFacts : public ::testing::TestWithParam<ReviewCase> {};

TEST_P(ReviewSheetsOfMissedFacts, BeginsWithTheMostMissedAndFillsUpWithTheirKinds) {
    const ReviewCase& c = GetParam();
    const std::vector<MissedFact> facts = carryFacts(c.facts);
    ASSERT_EQ(static_cast<int>(facts.size()), c.facts);
    const std::vector<PracticeSheet> made =
        worksheets::makeReviewSheets(facts, c.sheets, c.perPage, 7);
    ASSERT_EQ(static_cast<int>(made.size()), c.sheets);
    // Problem count per page for the enum, e.g. Twenty gives 20 problems.
    const int perPage = worksheets::problemCount(c.perPage);
    std::set<Fact> reviewed;
    for (int i = 0; i < c.sheets; ++i) {
        SCOPED_TRACE(i + 1);
        const PracticeSheet& sheet = made[static_cast<std::size_t>(i)];
        EXPECT_EQ(sheet.sheetNumber, i + 1);
        EXPECT_EQ(sheet.recipe.kind, worksheets::SheetKind::Review);
        expectSoundSheet(sheet, perPage);
        // In "SheetsLeftBeginAgain", 25 facts on 3 sheets of 20 expect {0, 20}, then {20, 5} with
        // 15 fill problems, then {0, 20} again. Once the list is used up, the next sheet starts
        // over at the most missed.
        const auto [first, count] = c.sharePerSheet[static_cast<std::size_t>(i)];
        for (int k = 0; k < count; ++k) {
            EXPECT_EQ(factOf(sheet.problems[static_cast<std::size_t>(k)]),
                      facts[static_cast<std::size_t>(first + k)].fact);
            reviewed.insert(factOf(sheet.problems[static_cast<std::size_t>(k)]));
        }
        // The rest are problems of the same kind, drawn by the pattern the facts came in.
        for (int k = count; k < perPage; ++k) {
            const PrintedProblem row = printed(sheet.problems[static_cast<std::size_t>(k)]);
            // carryFacts are all of kind 2 and came in pattern 2, so the fill must be kind 2 as
            // well.
            EXPECT_TRUE(sheettest::obeysKind(2, row)) << row.text().toStdString();
        }
    }
    // Every fact that fits has its place.
    EXPECT_EQ(static_cast<int>(reviewed.size()), std::min(c.facts, c.sheets * perPage));
}

INSTANTIATE_TEST_SUITE_P(
    Shares, ReviewSheetsOfMissedFacts,
    ::testing::Values(
        ReviewCase{"OneFactFilledUp", 1, 1, ProblemsPerPage::Twenty, {{0, 1}}},
        ReviewCase{"FewFactsOnEverySheet", 5, 3, ProblemsPerPage::Ten, {{0, 5}, {0, 5}, {0, 5}}},
        ReviewCase{"ExactlyASheetful", 20, 1, ProblemsPerPage::Twenty, {{0, 20}}},
        ReviewCase{"MoreThanOneSheetHolds", 25, 2, ProblemsPerPage::Twenty, {{0, 20}, {20, 5}}},
        ReviewCase{
            "SheetsLeftBeginAgain", 25, 3, ProblemsPerPage::Twenty, {{0, 20}, {20, 5}, {0, 20}}},
        ReviewCase{
            "MoreThanTheSheetsHoldTakesTheMostMissed", 40, 1, ProblemsPerPage::Thirty, {{0, 30}}},
        ReviewCase{"ManySheetsOfTen",
                   35,
                   4,
                   ProblemsPerPage::Ten,
                   {{0, 10}, {10, 10}, {20, 10}, {30, 5}}}),
    [](const ::testing::TestParamInfo<ReviewCase>& info) { return info.param.name; });

TEST(ReviewSheets, PutTheMostMissedFirstWhateverTheOrderGiven) {
    std::vector<MissedFact> facts = carryFacts(6);
    std::reverse(facts.begin(), facts.end());
    // After the reverse, the front is the least missed fact (995). Appending it again tests that a
    // duplicate is put on the sheet only once; expectSoundSheet would catch a second copy.
    facts.push_back(facts.front());  // given twice: reviewed once
    const std::vector<PracticeSheet> made =
        worksheets::makeReviewSheets(facts, 1, ProblemsPerPage::Ten, 1);
    ASSERT_EQ(made.size(), 1u);
    expectSoundSheet(made[0], 10);
    // A fresh carryFacts(6) gives the expected most-missed-first order, independent of the
    // shuffled input.
    const std::vector<MissedFact> mostMissedFirst = carryFacts(6);
    for (std::size_t i = 0; i < mostMissedFirst.size(); ++i) {
        EXPECT_EQ(factOf(made[0].problems[i]), mostMissedFirst[i].fact);
    }
}

TEST(ReviewSheets, TheSameSeedMakesTheSameSheetsAndAnotherDrawsAnotherFill) {
    const std::vector<MissedFact> facts = carryFacts(3);
    auto rows = [&](std::uint64_t seed) {
        std::vector<std::vector<Fact>> all;
        for (const PracticeSheet& sheet :
             worksheets::makeReviewSheets(facts, 3, ProblemsPerPage::Twenty, seed)) {
            std::vector<Fact> rows;
            for (const SheetProblem& problem : sheet.problems) rows.push_back(factOf(problem));
            all.push_back(rows);
        }
        return all;
    };
    // Three facts on each of three sheets of 20, so 17 problems per sheet come from the random
    // fill.
    const auto first = rows(424242);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(rows(424242), first);
    const auto other = rows(424243);
    EXPECT_NE(other, first);
    // The facts stay where they are; only the fill is drawn anew, and each sheet has its own.
    EXPECT_TRUE(std::equal(other[0].begin(), other[0].begin() + 3, first[0].begin()));
    // Sheets 1 and 2 begin with the same three facts, so this inequality can only come from each
    // sheet drawing its own fill.
    EXPECT_NE(first[0], first[1]);
}

// The patterns a fact came in decide the fill: single kinds, mixes, and a mix of every kind
// narrowed to the fact's own operation.
struct PatternCase {
    const char* name;
    int patternNo;
    Fact fact;
    // Index into attempt.problems where the missed fact replaces a right answer.
    int problemNumber;  // the fact's place in the test
    // Kinds any fill problem may obey. A mixed pattern is narrowed to the kind that matches the
    // fact's operation.
    std::vector<int> fillKinds;

    friend void PrintTo(const PatternCase& c, std::ostream* out) { *out << c.name; }
};

class ReviewSheetsFillOfPattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(ReviewSheetsFillOfPattern, ComesFromThePatternsTheFactCameIn) {
    const PatternCase& c = GetParam();
    // A test of the pattern, the fact missed in it and every other problem right.
    domain::Attempt attempt;
    attempt.date = QDate(2026, 12, 1);
    attempt.time = QTime(9, 0);
    attempt.pupil = QStringLiteral("hana");
    attempt.patternNo = c.patternNo;
    // Every other row is 20 + i − 1 answered 19 + i, which is right, so missedFacts should report
    // only the planted fact.
    for (std::size_t i = 0; i < attempt.problems.size(); ++i) {
        attempt.problems[i] = {{20 + static_cast<int>(i), Operation::Minus, 1},
                               19 + static_cast<int>(i),
                               19 + static_cast<int>(i)};
    }
    // The planted fact has an expected value of 0 and no given answer, making it the single missed
    // row.
    attempt.problems[static_cast<std::size_t>(c.problemNumber)] = {c.fact, 0, std::nullopt};
    const std::vector<MissedFact> missed = domain::missedFacts({attempt}, {});
    ASSERT_EQ(missed.size(), 1u);
    // The mask must name exactly the attempt's pattern, no other.
    for (const int patternNo : domain::kPatternNumbers) {
        EXPECT_EQ(missed[0].cameIn(patternNo), patternNo == c.patternNo) << patternNo;
    }

    const std::vector<PracticeSheet> made =
        worksheets::makeReviewSheets(missed, 2, ProblemsPerPage::Thirty, 99);
    ASSERT_EQ(made.size(), 2u);
    for (const PracticeSheet& sheet : made) {
        expectSoundSheet(sheet, 30);
        // With one missed fact, every sheet begins with it, and the other 29 problems are fill of
        // the narrowed kinds.
        EXPECT_EQ(factOf(sheet.problems[0]), c.fact);
        for (std::size_t i = 1; i < sheet.problems.size(); ++i) {
            const PrintedProblem row = printed(sheet.problems[i]);
            EXPECT_TRUE(std::any_of(c.fillKinds.begin(), c.fillKinds.end(), [&](int kind) {
                return sheettest::obeysKind(kind, row);
            })) << row.text().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, ReviewSheetsFillOfPattern,
    ::testing::Values(
        PatternCase{"FirstPattern", 0, {37, Operation::Plus, 3}, 0, {0}},
        PatternCase{"LastSingleKind", 11, {42, Operation::Divide, 6}, 9, {11}},
        PatternCase{"MixOfTensNarrowedToAdding", 104, {60, Operation::Plus, 70}, 4, {4}},
        PatternCase{"MixOfTensNarrowedToTakingAway", 104, {130, Operation::Minus, 50}, 4, {5}},
        PatternCase{"EveryKindNarrowedToTimes", 110, {7, Operation::Times, 8}, 3, {10}},
        PatternCase{"EveryKindNarrowedToDividing", 110, {56, Operation::Divide, 8}, 3, {11}}),
    [](const ::testing::TestParamInfo<PatternCase>& info) { return info.param.name; });

TEST(ReviewSheets, AFactOfNoKnownPatternIsFollowedByProblemsOfItsOperation) {
    // Mask 0 names no pattern, so the fill falls back to the fact's operation. The loop also
    // checks the fact itself, since 9 × 6 is also kind 10.
    const std::vector<MissedFact> facts{{{9, Operation::Times, 6}, 4, 2, 0}};
    const std::vector<PracticeSheet> made =
        worksheets::makeReviewSheets(facts, 1, ProblemsPerPage::Twenty, 3);
    ASSERT_EQ(made.size(), 1u);
    expectSoundSheet(made[0], 20);
    for (const SheetProblem& problem : made[0].problems) {
        EXPECT_TRUE(sheettest::obeysKind(10, printed(problem)));
    }
}

// Each fact is checked twice: directly through isReviewableFact, and by placing it as the most
// missed (9) ahead of 6 × 7 (3). It leads the sheet only when reviewable. Otherwise it is dropped,
// and the sheet is still a full, sound page of ten.
TEST(ReviewSheets, LeaveOutWhatIsNoProblemOfTheProgram) {
    struct Case {
        Fact fact;
        bool reviewable;
    };
    for (const Case& c : std::vector<Case>{
             {{8, Operation::Plus, 7}, true},
             {{900, Operation::Minus, 100}, true},
             {{81, Operation::Divide, 9}, true},
             {{0, Operation::Plus, 0}, false},  // a row the board left empty
             {{5, Operation::Divide, 0}, false},
             {{7, Operation::Divide, 2}, false},
             {{7, Operation::Minus, 9}, false},
             {{999, Operation::Plus, 1}, false},
             {{1000, Operation::Minus, 1}, false},
             {{40, Operation::Times, 25}, false},
         }) {
        SCOPED_TRACE(storage::factKey(c.fact).toStdString());
        EXPECT_EQ(worksheets::isReviewableFact(c.fact), c.reviewable);
        // The second fact's mask names pattern 110, so a reviewable fact gets fill from the
        // every-kind mix.
        const std::vector<MissedFact> facts{{{6, Operation::Times, 7}, 3, 1, patternMark(10)},
                                            {c.fact, 9, 9, patternMark(110)}};
        const std::vector<PracticeSheet> made =
            worksheets::makeReviewSheets(facts, 1, ProblemsPerPage::Ten, 5);
        ASSERT_EQ(made.size(), 1u);
        expectSoundSheet(made[0], 10);
        const Fact first = factOf(made[0].problems[0]);
        EXPECT_EQ(first == c.fact, c.reviewable);
    }
}

TEST(ReviewSheets, NothingWithoutFactsOrForCountsOutOfRange) {
    const std::vector<MissedFact> facts = carryFacts(2);
    // No sheets at all result from an empty list, a list whose only fact is unreviewable, a sheet
    // count outside 1 to kMaxSheets, or a page size that is not an enum value.
    EXPECT_TRUE(worksheets::makeReviewSheets({}, 1, ProblemsPerPage::Twenty, 1).empty());
    EXPECT_TRUE(worksheets::makeReviewSheets({{{0, Operation::Plus, 0}, 10, 10, patternMark(0)}}, 1,
                                             ProblemsPerPage::Twenty, 1)
                    .empty());
    EXPECT_TRUE(worksheets::makeReviewSheets(facts, 0, ProblemsPerPage::Twenty, 1).empty());
    EXPECT_TRUE(worksheets::makeReviewSheets(facts, -3, ProblemsPerPage::Twenty, 1).empty());
    EXPECT_TRUE(
        worksheets::makeReviewSheets(facts, worksheets::kMaxSheets + 1, ProblemsPerPage::Twenty, 1)
            .empty());
    for (const int perPage : {-20, 0, 15}) {
        EXPECT_TRUE(worksheets::makeReviewSheets(facts, 1, static_cast<ProblemsPerPage>(perPage), 1)
                        .empty());
    }
    // The upper bound itself is allowed: exactly kMaxSheets sheets are made.
    EXPECT_EQ(
        worksheets::makeReviewSheets(facts, worksheets::kMaxSheets, ProblemsPerPage::Ten, 1).size(),
        static_cast<std::size_t>(worksheets::kMaxSheets));
}

// A review comes from the record as it stood: no code names it, and its recipe makes nothing.
TEST(ReviewSheets, CarryNoCodeThatWouldMakeAnotherSheet) {
    // Two sheets with four facts each, so each sheet also carries fill.
    const std::vector<PracticeSheet> made =
        worksheets::makeReviewSheets(carryFacts(4), 2, ProblemsPerPage::Twenty, 481273);
    ASSERT_EQ(made.size(), 2u);
    for (const PracticeSheet& sheet : made) {
        // An empty code text, an invalid recipe and an empty makePracticeSheet result together
        // mean a review sheet can never be rebuilt from its recipe or seed. Only the review title
        // prefix marks it.
        EXPECT_TRUE(worksheets::sheetCodeText(sheet).isEmpty());
        EXPECT_FALSE(worksheets::isValidRecipe(sheet.recipe));
        EXPECT_TRUE(worksheets::makePracticeSheet(sheet.recipe, sheet.seed, sheet.sheetNumber)
                        .problems.empty());
        EXPECT_TRUE(worksheets::recipeTitle(sheet.recipe).startsWith(QStringLiteral("ふくしゅう")));
    }
}

}  // namespace
