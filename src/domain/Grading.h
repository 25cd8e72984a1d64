// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>

namespace domain {

// The pupil's answer in a slot: nothing until a digit has been typed there in this test. A typed
// 0 or 101 is an answer like any other.
using EnteredAnswer = std::optional<int>;

// A box left empty is never right, whatever the problem's answer.
constexpr bool isRight(const EnteredAnswer& entered, int correct) {
    return entered.has_value() && *entered == correct;
}

// What a row shows after a grading: nothing before the first one.
enum class Mark { None, Right, Wrong };

}  // namespace domain
