// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace testscreen {

// 100 less 10 for each wrong answer: the one score formula of the program.
constexpr int scoreOf(int missCount) { return 100 - 10 * missCount; }

// What the first grading of a test hands on to the result screen. Later gradings (the pupil's
// corrections) change none of it.
struct TestResult {
    int score = 0;    // scoreOf(misses)
    int misses = 0;   // wrong answers, 0..10
    int minutes = 0;  // time taken
    int seconds = 0;

    bool operator==(const TestResult&) const = default;
};

}  // namespace testscreen
