// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What each kind of problem may be: to check the problems of a sheet, printed or made.

#include <QString>
#include <optional>

#include "domain/Patterns.h"

namespace sheettest {

// A problem as a page shows it: its number, the row and, on a key, the answer.
struct PrintedProblem {
    int number = 0;
    int left = 0;
    QString operatorText;
    int right = 0;
    std::optional<int> answer;

    QString text() const {
        return QStringLiteral("(%1) %2 %3 %4 = %5")
            .arg(number)
            .arg(left)
            .arg(operatorText)
            .arg(right)
            .arg(answer ? QString::number(*answer) : QStringLiteral("_"));
    }
};

inline bool isWhole(int value, int step, int low, int high) {
    return value % step == 0 && value >= low && value <= high;
}

// What each kind of problem may be, written from what a teacher expects of it rather than from
// the way the generators draw it.
inline bool obeysKind(int kind, const PrintedProblem& p) {
    const int l = p.left;
    const int r = p.right;
    const bool plus = p.operatorText == QStringLiteral("\uFF0B");
    const bool minus = p.operatorText == QStringLiteral("\uFF0D");
    switch (kind) {
        case 0:  // up to the next ten
            return plus && l >= 11 && l <= 99 && l % 10 != 0 && r == 10 - l % 10;
        case 1:  // a whole ten minus a one-digit number
            return minus && isWhole(l, 10, 20, 100) && r >= 1 && r <= 9;
        case 2:  // a carry out of the ones, the sum below 100
            return plus && l >= 12 && l <= 89 && r >= 1 && r <= 9 && l % 10 + r >= 11 &&
                   l + r < 100;
        case 3:  // a borrow into the ones
            return minus && l >= 21 && l <= 98 && r >= 1 && r <= 9 && l % 10 < r;
        case 4:  // whole tens across the hundred
            return plus && isWhole(l, 10, 20, 90) && isWhole(r, 10, 20, 90) && l + r >= 110 &&
                   l + r <= 180;
        case 5:  // back below the hundred
            return minus && isWhole(l, 10, 110, 180) && isWhole(r, 10, 20, 90) && l - r >= 20 &&
                   l - r <= 90;
        case 6:  // whole hundreds, at most 900
            return plus && isWhole(l, 100, 100, 800) && isWhole(r, 100, 100, 800) && l + r <= 900;
        case 7:  // whole hundred minus a smaller whole hundred
            return minus && isWhole(l, 100, 200, 900) && isWhole(r, 100, 100, l - 100);
        case 8:
            return plus && l >= 10 && l <= 99 && r >= 10 && r <= 99;
        case 9:
            return minus && l >= 20 && l <= 99 && r >= 10 && r < l;
        case 10:
            return p.operatorText == QStringLiteral("\u00D7") && l >= 2 && l <= 9 && r >= 1 &&
                   r <= 9;
        case 11:
            return p.operatorText == QStringLiteral("\u00F7") && r >= 2 && r <= 9 && l % r == 0 &&
                   l / r >= 2 && l / r <= 9;
        default:
            return false;
    }
}

inline bool obeysPattern(int patternNo, const PrintedProblem& printed) {
    const domain::KindRange kinds = *domain::kindRangeOfPattern(patternNo);
    for (int kind = kinds.firstKind; kind <= kinds.lastKind; ++kind) {
        if (obeysKind(kind, printed)) return true;
    }
    return false;
}

inline int rightAnswer(const PrintedProblem& p) {
    if (p.operatorText == QStringLiteral("\uFF0B")) return p.left + p.right;
    if (p.operatorText == QStringLiteral("\uFF0D")) return p.left - p.right;
    if (p.operatorText == QStringLiteral("\u00D7")) return p.left * p.right;
    return p.left / p.right;
}

}  // namespace sheettest
