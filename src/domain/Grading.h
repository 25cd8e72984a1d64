// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "domain/ProblemGenerator.h"

namespace testscreen {

inline constexpr int kSlots = problems::kSlotCount;
using Answers = std::array<std::int16_t, kSlots>;

// The pupil's answer in a slot: nothing until a digit has been typed there in this test. A typed
// 0 or 101 is an answer like any other.
using EnteredAnswer = std::optional<int>;

// A box left empty is never right, whatever the problem's answer.
constexpr bool isRight(const EnteredAnswer& entered, int correct) {
    return entered.has_value() && *entered == correct;
}

// What a row shows after a grading: nothing before the first one.
enum class Mark { None, Right, Wrong };

// The grading of answers kept as 16-bit numbers, where 101 stands for an empty box and so
// cannot be told from a typed 101: an empty box whose answer is 101 comes out right here.
// TestSession grades the typed answers (isRight) and has neither fault.
struct GradingResult {
    std::array<bool, kSlots> right{};
    std::int16_t missCount = 0;
};
GradingResult gradeAnswers(const Answers& entered, const Answers& correct);

}  // namespace testscreen
