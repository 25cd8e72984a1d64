// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "domain/DistinctFill.h"
#include "domain/ProblemGenerator.h"

namespace sheets {

inline constexpr int kBlocksPerSheet = 2;
inline constexpr int kMaxSheets = 100;

struct SheetProblem {
    problems::ShownProblem shown;
    int answer = 0;
};

using SheetBlock = std::array<SheetProblem, problems::kSlotCount>;

// One printed sheet: two blocks of ten problems, each block made exactly as a test makes its
// ten (so no problem repeats inside a block), side by side on the page.
struct PracticeSheet {
    int patternNo = 0;
    int sheetNumber = 1;  // counted from 1, as printed on the page
    std::array<SheetBlock, kBlocksPerSheet> blocks;
};

// `count` sheets of the pattern, every block filled by the test's ten-distinct fill. The
// pattern must be one of the 22; for any other number no sheet is made.
std::vector<PracticeSheet> makePracticeSheets(problems::ProblemGenerator& generator, int patternNo,
                                              int count);

// The same with a generator of its own: with a seed, the same sheets every time; without, the
// program's own time-reseeded draw.
std::vector<PracticeSheet> makePracticeSheets(int patternNo, int count,
                                              std::optional<std::uint64_t> seed);

// The problem as printed, up to the equals sign: "37 ＋ 3 ＝".
QString problemText(const problems::ShownProblem& problem);

}  // namespace sheets
