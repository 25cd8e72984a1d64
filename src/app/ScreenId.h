// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's five screens.
enum class ScreenId {
    Test,     // the ten problems, the keypad and the clock
    Menu,     // where a pattern and the test time are chosen
    Result,   // the score, the top-10 list and name entry
    TopTen,   // the top-10 list of one pattern, in data mode
    StartUp,  // never seen: prepares the ranking files and opens the menu
};

inline constexpr int kScreenCount = 5;
