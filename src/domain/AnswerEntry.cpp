// SPDX-License-Identifier: GPL-3.0-or-later

#include "domain/AnswerEntry.h"

namespace domain {

namespace {
// Offsets in design twips added to the bar's top: the keypad goes 1000 below the bar, or 2300
// above it.
constexpr int kBelowBar = 1000;
constexpr int kAboveBar = -2300;
constexpr int kLinesPerColumn = 5;
constexpr int kLinesWithKeypadBelow = 3;
}  // namespace

void AnswerEntry::typeDigit(int digit, std::int16_t& answer) {
    if (digitCount >= kMaxDigits) return;
    typedDigits[digitCount] = static_cast<std::int16_t>(digit);
    ++digitCount;
    int value = 0;
    // The answer is rebuilt from every digit typed so far. Typing 1 then 2 gives 12, and a third
    // digit 3 gives 123.
    for (int i = 0; i < digitCount; ++i) value = 10 * value + typedDigits[i];
    answer = static_cast<std::int16_t>(value);
}

KeypadCorner keypadCornerBeside(int slot, int barLeft, int barTop) {
    // With five lines per column, slots 0–2 and 5–7 get the keypad below the bar; slots 3, 4, 8
    // and 9 get it above.
    const bool upperLine = slot % kLinesPerColumn < kLinesWithKeypadBelow;
    return {barLeft, barTop + (upperLine ? kBelowBar : kAboveBar)};
}

}  // namespace domain
