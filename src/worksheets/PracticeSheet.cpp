// SPDX-License-Identifier: GPL-3.0-or-later

#include "worksheets/PracticeSheet.h"

#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <memory>

#include "domain/Patterns.h"
#include "worksheets/SeededSource.h"

namespace worksheets {

namespace {

constexpr int kLowestFactor = 1;
constexpr int kHighestFactor = 9;

int drawIndex(domain::ProblemGenerator& generator, int count) {
    return static_cast<int>(generator.draw(0, static_cast<std::int16_t>(count - 1)));
}

QString rowKey(const domain::ShownProblem& shown) {
    return shown.leftText + shown.operatorText + shown.rightText;
}

SheetProblem currentProblemOf(const domain::ProblemGenerator& generator) {
    return {domain::shownProblemOf(generator.currentProblem()), generator.currentAnswer()};
}

// Draws one problem of the recipe with the pupil program's own generators.
SheetProblem drawGenerated(domain::ProblemGenerator& generator, const SheetRecipe& recipe,
                           int slot) {
    generator.selectSlot(slot % domain::kSlotCount);
    if (recipe.kind == SheetKind::Pattern) {
        generator.slotStep(recipe.patternNo);
    } else {
        // A chosen kind is drawn as the single-kind pattern of the same number.
        const int kind =
            recipe.choices[static_cast<std::size_t>(drawIndex(generator, recipe.choices.size()))];
        generator.slotStep(kind);
    }
    return currentProblemOf(generator);
}

// Draws until `count` different problems are found. Every pattern and kind offers at least 36
// different problems, so this ends quickly; the bound only guards against a generator that
// could not, and then lets a repeat in rather than never finishing.
std::vector<SheetProblem> drawDistinct(domain::ProblemGenerator& generator,
                                       const SheetRecipe& recipe, int count) {
    std::vector<SheetProblem> drawn;
    QSet<QString> seen;
    const int attemptLimit = 5000 * count;
    for (int attempt = 0; static_cast<int>(drawn.size()) < count; ++attempt) {
        const SheetProblem problem = drawGenerated(generator, recipe, attempt);
        if (seen.contains(rowKey(problem.shown)) && attempt < attemptLimit) continue;
        seen.insert(rowKey(problem.shown));
        drawn.push_back(problem);
    }
    return drawn;
}

// Every problem of the chosen tables or divisors, times one to nine.
std::vector<SheetProblem> factorProblems(const SheetRecipe& recipe) {
    std::vector<SheetProblem> all;
    for (const int chosen : recipe.choices) {
        for (int factor = kLowestFactor; factor <= kHighestFactor; ++factor) {
            if (recipe.kind == SheetKind::TimesTables) {
                all.push_back(
                    {{QString::number(chosen), domain::kTimesText, QString::number(factor)},
                     chosen * factor});
            } else {
                all.push_back({{QString::number(chosen * factor), domain::kDivideText,
                                QString::number(chosen)},
                               factor});
            }
        }
    }
    return all;
}

// Deals the problems of the chosen tables or divisors like cards: the whole pack shuffled,
// and shuffled again only when it is used up, so none comes twice before all have come once.
std::vector<SheetProblem> dealFactorProblems(domain::ProblemGenerator& generator,
                                             const SheetRecipe& recipe, int count) {
    const std::vector<SheetProblem> pack = factorProblems(recipe);
    std::vector<SheetProblem> dealt;
    while (static_cast<int>(dealt.size()) < count) {
        std::vector<SheetProblem> shuffled = pack;
        for (int i = static_cast<int>(shuffled.size()) - 1; i > 0; --i) {
            std::swap(shuffled[static_cast<std::size_t>(i)],
                      shuffled[static_cast<std::size_t>(drawIndex(generator, i + 1))]);
        }
        for (const SheetProblem& problem : shuffled) {
            if (static_cast<int>(dealt.size()) == count) break;
            dealt.push_back(problem);
        }
    }
    return dealt;
}

bool choicesWithin(const std::vector<int>& choices, int low, int high) {
    return !choices.empty() && std::is_sorted(choices.begin(), choices.end()) &&
           std::adjacent_find(choices.begin(), choices.end()) == choices.end() &&
           choices.front() >= low && choices.back() <= high;
}

}  // namespace

std::optional<ProblemsPerPage> problemsPerPageFrom(int count) {
    for (const ProblemsPerPage perPage :
         {ProblemsPerPage::Ten, ProblemsPerPage::Twenty, ProblemsPerPage::Thirty}) {
        if (problemCount(perPage) == count) return perPage;
    }
    return std::nullopt;
}

bool isValidRecipe(const SheetRecipe& recipe) {
    switch (recipe.kind) {
        case SheetKind::Pattern:
            return domain::isPatternNumber(recipe.patternNo);
        case SheetKind::TimesTables:
        case SheetKind::Division:
            return choicesWithin(recipe.choices, kLowestFactor, kHighestFactor);
        case SheetKind::KindMix:
            return choicesWithin(recipe.choices, 0, domain::kKindCount - 1);
        case SheetKind::Review:
            return false;
    }
    return false;
}

PracticeSheet makePracticeSheet(const SheetRecipe& recipe, std::uint64_t seed, int sheetNumber) {
    PracticeSheet sheet{recipe, seed, sheetNumber, {}};
    if (!isValidRecipe(recipe)) return sheet;
    domain::ProblemGenerator generator(
        std::make_unique<SeededSource>(sheetStreamSeed(seed, sheetNumber)));
    const int count = problemCount(recipe.perPage);
    const bool dealt = recipe.kind == SheetKind::TimesTables || recipe.kind == SheetKind::Division;
    sheet.problems = dealt ? dealFactorProblems(generator, recipe, count)
                           : drawDistinct(generator, recipe, count);
    return sheet;
}

std::vector<PracticeSheet> makePracticeSheets(const SheetSet& set) {
    std::vector<PracticeSheet> made;
    if (!isValidRecipe(set.recipe)) return made;
    for (int i = 0; i < set.sheetCount; ++i) {
        made.push_back(makePracticeSheet(set.recipe, set.seed, set.firstSheet + i));
    }
    return made;
}

std::uint64_t freshSeed() { return QRandomGenerator::global()->bounded(100'000, 1'000'000); }

QString problemText(const domain::ShownProblem& problem) {
    return problem.leftText + u' ' + problem.operatorText + u' ' + problem.rightText +
           QStringLiteral(" ＝");
}

}  // namespace worksheets
