// SPDX-License-Identifier: GPL-3.0-or-later

#include "worksheets/ReviewSheets.h"

#include <algorithm>
#include <memory>
#include <set>

#include "domain/Patterns.h"
#include "worksheets/SeededSource.h"

namespace worksheets {

namespace {

using domain::Fact;
using domain::MissedFact;
using domain::Operation;

constexpr int kLargestNumber = 999;
// Every kind offers at least 36 different problems and a sheet holds at most 30, so a fresh
// problem of the fact's operation is found within a few draws; the bounds only guard against a
// fact whose patterns cannot make its operation (a line edited by hand), which then takes any
// fresh problem of its patterns, and in the very end a repeat rather than no end.
constexpr int kDrawsForSameOperation = 2000;
constexpr int kDrawsForFresh = 4000;
// A fact of a record that names no pattern: any kind may fill up after it.
constexpr int kEveryKindPattern = 110;

std::optional<int> answerOf(const Fact& fact) {
    switch (fact.operation) {
        case Operation::Plus:
            return fact.left + fact.right;
        case Operation::Minus:
            return fact.left - fact.right;
        case Operation::Times:
            return fact.left * fact.right;
        case Operation::Divide:
            if (fact.right == 0 || fact.left % fact.right != 0) return std::nullopt;
            return fact.left / fact.right;
    }
    return std::nullopt;
}

SheetProblem problemOf(const Fact& fact) {
    return {domain::shownProblemOf(fact), answerOf(fact).value_or(0)};
}

// The facts that go on the sheets, most missed first (of two missed as often, the one given
// first), each once, and no more than the sheets hold.
std::vector<MissedFact> factsToReview(const std::vector<MissedFact>& facts, int capacity) {
    std::vector<MissedFact> chosen;
    std::set<Fact> seen;
    for (const MissedFact& fact : facts) {
        if (isReviewableFact(fact.fact) && seen.insert(fact.fact).second) chosen.push_back(fact);
    }
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const MissedFact& a, const MissedFact& b) { return a.missed > b.missed; });
    if (static_cast<int>(chosen.size()) > capacity) chosen.resize(capacity);
    return chosen;
}

// The patterns a fact came in, for drawing problems of its kinds.
std::vector<int> patternsOf(const MissedFact& fact) {
    std::vector<int> patterns;
    for (const int patternNo : domain::kPatternNumbers) {
        if (fact.cameIn(patternNo)) patterns.push_back(patternNo);
    }
    if (patterns.empty()) patterns.push_back(kEveryKindPattern);
    return patterns;
}

int drawIndex(domain::ProblemGenerator& generator, std::size_t count) {
    return static_cast<int>(generator.draw(0, static_cast<std::int16_t>(count - 1)));
}

// One problem of a pattern the fact came in, drawn with the pupil program's own generators: of
// the fact's operation (a times-table fact missed in a mix of every kind is followed by times
// tables) and not yet on the sheet, where the patterns offer one.
SheetProblem drawFill(domain::ProblemGenerator& generator, const MissedFact& after,
                      const std::vector<int>& patterns, int slot, const std::set<Fact>& onSheet) {
    for (int draws = 1;; ++draws) {
        generator.selectSlot(slot % domain::kSlotCount);
        generator.slotStep(
            patterns[static_cast<std::size_t>(drawIndex(generator, patterns.size()))]);
        const SheetProblem drawn{domain::shownProblemOf(generator.currentProblem()),
                                 generator.currentAnswer()};
        const std::optional<Fact> fact = domain::factOf(drawn.shown);
        const bool fresh = fact && !onSheet.contains(*fact);
        const bool sameOperation = fact && fact->operation == after.fact.operation;
        if ((fresh && (sameOperation || draws > kDrawsForSameOperation)) ||
            draws > kDrawsForFresh) {
            return drawn;
        }
    }
}

// One sheet: its share of the facts, then problems of their kinds up to a sheetful, each after
// a fact in turn (the most missed first when they do not come out even).
PracticeSheet reviewSheet(const std::vector<MissedFact>& share, ProblemsPerPage perPage,
                          std::uint64_t seed, int sheetNumber) {
    PracticeSheet sheet{{SheetKind::Review, 0, {}, perPage}, seed, sheetNumber, {}};
    std::set<Fact> onSheet;
    for (const MissedFact& fact : share) {
        sheet.problems.push_back(problemOf(fact.fact));
        onSheet.insert(fact.fact);
    }
    std::vector<std::vector<int>> patterns;
    for (const MissedFact& fact : share) patterns.push_back(patternsOf(fact));
    domain::ProblemGenerator generator(
        std::make_unique<SeededSource>(sheetStreamSeed(seed, sheetNumber)));
    const int count = problemCount(perPage);
    for (int slot = static_cast<int>(share.size()); slot < count; ++slot) {
        const std::size_t source = static_cast<std::size_t>(slot) % share.size();
        const SheetProblem fill =
            drawFill(generator, share[source], patterns[source], slot, onSheet);
        if (const auto fact = domain::factOf(fill.shown)) onSheet.insert(*fact);
        sheet.problems.push_back(fill);
    }
    return sheet;
}

}  // namespace

bool isReviewableFact(const Fact& fact) {
    const auto answer = answerOf(fact);
    auto operand = [](int number) { return number >= 1 && number <= kLargestNumber; };
    return answer && *answer >= 0 && *answer <= kLargestNumber && operand(fact.left) &&
           operand(fact.right);
}

std::vector<PracticeSheet> makeReviewSheets(const std::vector<MissedFact>& facts, int sheetCount,
                                            ProblemsPerPage perPage, std::uint64_t seed) {
    std::vector<PracticeSheet> sheets;
    if (sheetCount < 1 || sheetCount > kMaxSheets || !problemsPerPageFrom(problemCount(perPage))) {
        return sheets;
    }
    const int perSheet = problemCount(perPage);
    const std::vector<MissedFact> chosen = factsToReview(facts, sheetCount * perSheet);
    if (chosen.empty()) return sheets;
    const int shares = (static_cast<int>(chosen.size()) + perSheet - 1) / perSheet;
    for (int i = 0; i < sheetCount; ++i) {
        const auto first = chosen.begin() + (i % shares) * perSheet;
        const auto last = first + std::min<std::ptrdiff_t>(perSheet, chosen.end() - first);
        sheets.push_back(reviewSheet({first, last}, perPage, seed, i + 1));
    }
    return sheets;
}

}  // namespace worksheets
