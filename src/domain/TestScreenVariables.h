// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <memory>

#include "domain/AnswerEntry.h"
#include "domain/ProblemGenerator.h"
#include "domain/TestClock.h"
#include "domain/TimeOfDay.h"

namespace testscreen {

// The test screen's own variables. They live for the whole run, as the screen itself does:
// closing the window discards its controls, not these; Load sets afresh what must start fresh.
struct TestScreenVariables {
    explicit TestScreenVariables(
        std::unique_ptr<TimeOfDaySource> timeOfDay = std::make_unique<SystemTimeOfDay>())
        : timeOfDay(std::move(timeOfDay)) {}

    // currentProblem, correctAnswers, enteredAnswers, slotIndex and the draw bounds.
    problems::ProblemGenerator problems;
    std::int16_t graded = 0;     // 1 once the current test has been graded
    std::int16_t hintStage = 1;  // 1 no test yet, 2 the board, 3 typing an answer
    bool hintShown = false;
    AnswerEntry entry;
    TestClock clock;
    std::unique_ptr<TimeOfDaySource> timeOfDay;
};

}  // namespace testscreen
