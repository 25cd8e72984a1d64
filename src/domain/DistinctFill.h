// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <array>

#include "domain/ProblemGenerator.h"

namespace domain {

// One row of the board as the pupil sees it.
struct ShownProblem {
    QString leftText;
    QString operatorText;
    QString rightText;

    bool operator==(const ShownProblem&) const = default;
};

using ShownBoard = std::array<ShownProblem, kSlotCount>;

// The row texts of the generator's current problem: plain decimal digits and the operator.
ShownProblem shownProblemOf(const Problem& problem);

// Fills slots 0..9 by the slot step of the pattern until a whole pass of ten has no two equal
// rows (3 x 5 and 5 x 3 are different rows); a pass with a repeat is thrown away whole. Leaves
// the answers of the returned rows in correctAnswers. The pattern must be one of the 22; for any
// other number nothing is generated and the rows are empty.
ShownBoard fillDistinctProblems(ProblemGenerator& generator, int patternNo);

}  // namespace domain
