// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>

namespace domain {

// Offset of a keypad key's top-left corner from the keypad's, in design twips.
struct KeyOffset {
    int dx = 0;
    int dy = 0;
};

// Three lines: 0 1 2 3 on the first, 4 5 6 under 1 2 3, 7 8 9 with OK to their right.
inline constexpr std::array<KeyOffset, 10> kDigitKeyOffsets = {{{240, 120},
                                                                {960, 120},
                                                                {1680, 120},
                                                                {2400, 120},
                                                                {960, 840},
                                                                {1680, 840},
                                                                {2400, 840},
                                                                {960, 1560},
                                                                {1680, 1560},
                                                                {2400, 1560}}};
inline constexpr KeyOffset kOkKeyOffset = {3600, 1560};

// Where the keypad's top-left corner stands, in design twips, when the box of a slot is chosen:
// beside the slot's row bar, under the upper three lines of a column and above the lower two, so
// that it stays on the screen.
struct KeypadCorner {
    int left = 0;
    int top = 0;
};
KeypadCorner keypadCornerBeside(int slot, int barLeft, int barTop);

// The answer a pupil is typing on the keypad.
class AnswerEntry {
  public:
    static constexpr int kMaxDigits = 3;

    std::int16_t digitCount = 0;  // digits typed since the box was chosen
    std::array<std::int16_t, kMaxDigits> typedDigits{};

    // The first digit after choosing a box replaces the answer; the second and third extend it;
    // a fourth changes nothing.
    void typeDigit(int digit, std::int16_t& answer);
};

}  // namespace domain
