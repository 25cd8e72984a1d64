// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "domain/DistinctFill.h"
#include "domain/ProblemGenerator.h"

namespace worksheets {

inline constexpr int kMaxSheets = 100;

// What a sheet asks: one of the 22 question patterns, one of the sheets teachers make for
// their class (chosen times tables, division by chosen divisors, a mix of chosen kinds), or a
// review of the facts a class missed. A review is made from the record of the tests, never
// from a recipe, so no recipe of it is valid and no code names it.
enum class SheetKind { Pattern, TimesTables, Division, KindMix, Review };

// How many problems a page holds; ten come in a larger print.
enum class ProblemsPerPage { Ten = 10, Twenty = 20, Thirty = 30 };

constexpr int problemCount(ProblemsPerPage perPage) { return static_cast<int>(perPage); }
std::optional<ProblemsPerPage> problemsPerPageFrom(int count);

// Everything that decides a sheet's problems apart from the seed and the sheet's number.
struct SheetRecipe {
    SheetKind kind = SheetKind::Pattern;
    int patternNo = 0;         // for a pattern
    std::vector<int> choices;  // the tables (1..9), divisors (1..9) or kinds (0..11), ascending
    ProblemsPerPage perPage = ProblemsPerPage::Twenty;

    bool operator==(const SheetRecipe&) const = default;
};

// Whether the recipe names something that can be drawn: a pattern of the 22, or at least one
// choice, each in its range, ascending and without repeats.
bool isValidRecipe(const SheetRecipe& recipe);

struct SheetProblem {
    domain::ShownProblem shown;
    int answer = 0;
};

// One printed sheet: its problems in the order they are numbered on the page (down the left
// column, then down the right one).
struct PracticeSheet {
    SheetRecipe recipe;
    std::uint64_t seed = 0;
    int sheetNumber = 1;  // counted from 1, as printed on the page
    std::vector<SheetProblem> problems;
};

// One request's sheets: drawn once and then shown, printed and saved as they are, so the key
// always belongs to the sheets handed out.
struct SheetSet {
    SheetRecipe recipe;
    std::uint64_t seed = 0;
    int firstSheet = 1;
    int sheetCount = 1;
};

// The sheet `sheetNumber` of a recipe and seed. The same three always make the same sheet, on
// any machine, whatever other sheets were made before: that is what lets a sheet code remake
// one sheet of a set. No problem repeats on a sheet while the recipe offers enough different
// ones (every pattern does); a table or divisor alone offers nine, which then come round again
// in a new order. Empty problems for an invalid recipe.
PracticeSheet makePracticeSheet(const SheetRecipe& recipe, std::uint64_t seed, int sheetNumber);

std::vector<PracticeSheet> makePracticeSheets(const SheetSet& set);

// A seed for a set the user gave none for: short, so the sheet code stays short.
std::uint64_t freshSeed();

// The problem as printed, up to the equals sign: "37 ＋ 3 ＝".
QString problemText(const domain::ShownProblem& problem);

}  // namespace worksheets
