// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <optional>

namespace problems {

// Problem kinds are 0..11, one generator each (addUpToNextTen..divideExactly).
inline constexpr int kKindCount = 12;

// The 22 question patterns: 0..11 name one kind, 101..110 a mix of a range of kinds.
inline constexpr std::array<int, 22> kPatternNumbers = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110};

// The kinds a pattern draws from, both ends included.
struct KindRange {
    int firstKind;
    int lastKind;
};

inline constexpr int kFirstMixPattern = 101;

// Indexed by patternNo - 101.
inline constexpr std::array<KindRange, 10> kMixKindRanges = {{
    {0, 1},    // 101
    {2, 3},    // 102
    {0, 3},    // 103
    {4, 5},    // 104
    {0, 9},    // 105
    {6, 7},    // 106
    {8, 9},    // 107
    {4, 7},    // 108
    {10, 11},  // 109
    {0, 11},   // 110
}};

constexpr bool isSingleKindPattern(int patternNo) {
    return patternNo >= 0 && patternNo < kKindCount;
}

constexpr bool isMixPattern(int patternNo) {
    return patternNo >= kFirstMixPattern &&
           patternNo < kFirstMixPattern + static_cast<int>(kMixKindRanges.size());
}

constexpr bool isPatternNumber(int patternNo) {
    return isSingleKindPattern(patternNo) || isMixPattern(patternNo);
}

// The kinds a pattern can produce; none for a number that is not a pattern.
constexpr std::optional<KindRange> kindRangeOfPattern(int patternNo) {
    if (isSingleKindPattern(patternNo)) return KindRange{patternNo, patternNo};
    if (isMixPattern(patternNo)) return kMixKindRanges[patternNo - kFirstMixPattern];
    return std::nullopt;
}

}  // namespace problems
