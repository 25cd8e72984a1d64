#pragma once

// The program's five screens, by their design names.
enum class ScreenId {
    Form1,  // test screen
    Form2,  // menu
    Form3,  // result screen with name entry
    Form4,  // top-10 list of one pattern
    Form5,  // invisible start-up object
};

inline constexpr int kScreenCount = 5;
