// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>

#include "domain/PatternCatalogue.h"

namespace domain {

// The question patterns as the problem generators and the record ask about them, read from the
// catalogue (domain/PatternCatalogue.h), which also gives kKindCount.

// The patterns' numbers in the catalogue's order: 0..11 name one kind, 101..110 mix a span.
inline constexpr const auto& kPatternNumbers = domain::kPatternNumberList;

// The kinds a pattern draws from, both ends included.
struct KindRange {
    int firstKind;
    int lastKind;
};

constexpr bool isSingleKindPattern(int patternNo) {
    const domain::Pattern* pattern = domain::findPattern(patternNo);
    return pattern != nullptr && pattern->mix == domain::PatternMix::SingleKind;
}

constexpr bool isMixPattern(int patternNo) {
    const domain::Pattern* pattern = domain::findPattern(patternNo);
    return pattern != nullptr && pattern->mix == domain::PatternMix::Mix;
}

constexpr bool isPatternNumber(int patternNo) { return domain::findPattern(patternNo) != nullptr; }

// The kinds a pattern can produce; none for a number that is not a pattern.
constexpr std::optional<KindRange> kindRangeOfPattern(int patternNo) {
    const domain::Pattern* pattern = domain::findPattern(patternNo);
    if (pattern == nullptr) return std::nullopt;
    return KindRange{pattern->kinds.first, pattern->kinds.last};
}

}  // namespace domain
