// SPDX-License-Identifier: GPL-3.0-or-later

#include "domain/DistinctFill.h"

#include "domain/Patterns.h"

namespace domain {

namespace {

QString shownNumber(float wholeNumber) { return QString::number(static_cast<int>(wholeNumber)); }

bool repeatsAnEarlierRow(const ShownBoard& rows, std::size_t slot) {
    for (std::size_t earlier = 0; earlier < slot; ++earlier) {
        if (rows[earlier] == rows[slot]) return true;
    }
    return false;
}

// One pass over all ten slots; tells whether any row repeats an earlier one. The pass always
// runs to its end, even after a repeat, as the board fills every row before it is checked.
bool fillOnePass(ProblemGenerator& generator, int patternNo, ShownBoard& rows) {
    bool repeated = false;
    for (std::size_t slot = 0; slot < rows.size(); ++slot) {
        generator.selectSlot(static_cast<int>(slot));
        generator.slotStep(patternNo);
        rows[slot] = shownProblemOf(generator.currentProblem());
        repeated = repeatsAnEarlierRow(rows, slot) || repeated;
    }
    return repeated;
}

}  // namespace

ShownProblem shownProblemOf(const Problem& problem) {
    return {shownNumber(problem.leftOperand), problem.operatorText,
            shownNumber(problem.rightOperand)};
}

ShownBoard fillDistinctProblems(ProblemGenerator& generator, int patternNo) {
    ShownBoard rows;
    // Without a pattern every row would stay the same and no pass could ever be clean.
    if (!isPatternNumber(patternNo)) return rows;
    // Every pattern offers at least 36 different problems, so a clean pass always comes.
    while (fillOnePass(generator, patternNo, rows)) {
    }
    return rows;
}

}  // namespace domain
