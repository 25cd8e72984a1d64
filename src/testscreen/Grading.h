// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace testscreen {

inline constexpr int kSlots = 10;
using Answers = std::array<std::int16_t, kSlots>;

// A slot is right exactly when its entered answer equals the correct one; a slot with nothing
// entered holds 101 and is wrong unless 101 is its answer.
struct GradingResult {
    std::array<bool, kSlots> right{};
    std::int16_t missCount = 0;
};
GradingResult gradeAnswers(const Answers& entered, const Answers& correct);

// 100 less 10 for each wrong answer.
int scoreOf(int missCount);

// The picture of a score: "pas2t\70点.gif".
QString scorePicturePath(int missCount);

}  // namespace testscreen
