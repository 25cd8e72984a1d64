// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace app {

// The program's four windows.
enum class ScreenId {
    Quiz,    // the ten problems, the keypad and the clock
    Menu,    // where a pattern and the test time are chosen
    Result,  // the score, the top-10 list and name entry
    TopTen,  // the top-10 list of one pattern, in data mode
};

inline constexpr int kScreenCount = 4;

}  // namespace app
