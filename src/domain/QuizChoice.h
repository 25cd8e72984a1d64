// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>

namespace domain {

// The two sizes of the screens: for an 800x600 desktop, and 1.25 times larger for 1024x768.
enum class LayoutSize { Standard, Large };

// What the menu does with a pattern button: start a test, or open the pattern's top-10 list.
enum class MenuMode { Quiz, Data };

// What the pupil chose on the menu, read by the screens that follow it.
struct QuizChoice {
    int patternNo = 0;               // 0..11 one kind, 101..110 a mix
    std::optional<int> quizMinutes;  // 5, 10, 20 or 30; none until the menu first opens
    LayoutSize layout = LayoutSize::Standard;
};

}  // namespace domain
