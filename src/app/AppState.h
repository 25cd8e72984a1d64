// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// The values every screen shares. Screens pass nothing to each other: they
// read and write these, in the order in which they show one another.
struct AppState {
    std::int16_t patternNo = 0;    // question pattern: 0..11 one kind, 101..110 a mix
    std::int16_t elapsedSec = 0;   // seconds part of the last test's time
    std::int16_t elapsedMin = 0;   // minutes part of the last test's time
    std::int16_t missCount = 0;    // wrong answers at the latest grading
    std::int16_t testMinutes = 0;  // time limit of a test: 5, 10, 20 or 30
    std::int16_t timeChosen = 0;   // 2 once a test time has been set
    std::int16_t screenMode = 0;   // layout: 1 = 800x600, 2 = 1024x768
};
