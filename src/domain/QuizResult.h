// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace domain {

// 100 less 10 for each wrong answer.
constexpr int scoreFor(int misses) { return 100 - 10 * misses; }

// The first grading of a test: what the result screen shows and places in the top 10.
struct QuizResult {
    int misses = 0;
    int minutes = 0;  // the time taken, minutes part
    int seconds = 0;  // and seconds part
    constexpr int score() const { return scoreFor(misses); }
    bool operator==(const QuizResult&) const = default;
};

}  // namespace domain
