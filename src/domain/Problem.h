// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace domain {

// The operators exactly as the board shows them (full-width plus and minus).
inline const QString kPlusText = QStringLiteral("\uFF0B");
inline const QString kMinusText = QStringLiteral("\uFF0D");
inline const QString kTimesText = QStringLiteral("\u00D7");
inline const QString kDivideText = QStringLiteral("\u00F7");

// One question of a test. The operands are floats because the draws that make them are float
// arithmetic; they always hold whole numbers. The answer is not kept here: the generator writes
// it straight into the answer key.
struct Problem {
    float leftOperand = 0.0f;
    float rightOperand = 0.0f;
    QString operatorText;
};

}  // namespace domain
