// SPDX-License-Identifier: GPL-3.0-or-later

#include "testscreen/Grading.h"

namespace testscreen {

// Counts every slot whose entered answer differs from the correct one, so three wrong slots give
// missCount 3.
GradingResult gradeAnswers(const Answers& entered, const Answers& correct) {
    GradingResult result;
    for (std::size_t s = 0; s < entered.size(); ++s) {
        result.right[s] = entered[s] == correct[s];
        if (!result.right[s]) ++result.missCount;
    }
    return result;
}

// With no misses the score is 100, giving "pas2t\100点.gif".
QString scorePicturePath(int missCount) {
    return QStringLiteral("pas2t\\%1点.gif").arg(scoreOf(missCount));
}

}  // namespace testscreen
