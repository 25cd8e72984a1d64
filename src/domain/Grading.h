// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "domain/ProblemGenerator.h"

namespace testscreen {

inline constexpr int kSlots = problems::kSlotCount;
using Answers = std::array<std::int16_t, kSlots>;

// A slot is right exactly when its entered answer equals the correct one; a slot with nothing
// entered holds 101 and is wrong unless 101 is its answer.
struct GradingResult {
    std::array<bool, kSlots> right{};
    std::int16_t missCount = 0;
};
GradingResult gradeAnswers(const Answers& entered, const Answers& correct);

}  // namespace testscreen
