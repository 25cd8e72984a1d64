// SPDX-License-Identifier: GPL-3.0-or-later

#include "sheets/PracticeSheet.h"

#include <memory>

#include "domain/Patterns.h"
#include "sheets/SeededSource.h"

namespace sheets {

std::vector<PracticeSheet> makePracticeSheets(problems::ProblemGenerator& generator, int patternNo,
                                              int count) {
    std::vector<PracticeSheet> made;
    // A pattern number that fails the check, or a count below 1, yields an empty list; sheets are
    // numbered from 1 up to count.
    if (!problems::isPatternNumber(patternNo)) return made;
    for (int number = 1; number <= count; ++number) {
        PracticeSheet sheet;
        sheet.patternNo = patternNo;
        sheet.sheetNumber = number;
        for (SheetBlock& block : sheet.blocks) {
            // Each block is filled with a fresh board, and generator.correctAnswers is read right
            // after that fill, pairing each row with the answer at the same slot.
            const problems::ShownBoard rows = problems::fillDistinctProblems(generator, patternNo);
            for (std::size_t slot = 0; slot < block.size(); ++slot) {
                block[slot] = {rows[slot], generator.correctAnswers[slot]};
            }
        }
        made.push_back(sheet);
    }
    return made;
}

std::vector<PracticeSheet> makePracticeSheets(int patternNo, int count,
                                              std::optional<std::uint64_t> seed) {
    // Without a seed the generator is built by default; with one, it draws from a SeededSource
    // built from that seed.
    if (!seed) {
        problems::ProblemGenerator generator;
        return makePracticeSheets(generator, patternNo, count);
    }
    problems::ProblemGenerator generator(std::make_unique<SeededSource>(*seed));
    return makePracticeSheets(generator, patternNo, count);
}

// For example, "3", "+" and "4" give "3 + 4 ＝", with a full-width equals sign.
QString problemText(const problems::ShownProblem& problem) {
    return problem.leftText + u' ' + problem.operatorText + u' ' + problem.rightText +
           QStringLiteral(" ＝");
}

}  // namespace sheets
