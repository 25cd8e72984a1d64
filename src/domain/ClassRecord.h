// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "domain/AttemptRecord.h"

namespace domain {

// What a teacher asks of the tests a class took: whose, which, when; how a pupil's scores and
// times moved; which facts are missed most.

// Which tests to look at; an unset part lets every test through.
struct AttemptFilter {
    std::optional<QString> pupil;  // login
    std::optional<int> patternNo;
    std::optional<QDate> from;  // first day included
    std::optional<QDate> to;    // last day included

    bool accepts(const Attempt& attempt) const;
};

// The tests the filter lets through, oldest first (by date and time, then pupil).
std::vector<const Attempt*> filteredAttempts(const std::vector<Attempt>& attempts,
                                             const AttemptFilter& filter);

// One fact over the tests looked at: how often it was asked and how often the first answer was
// wrong (an empty box counts as wrong), and the patterns it was asked in.
struct MissedFact {
    Fact fact;
    int asked = 0;
    int missed = 0;
    // One bit for each pattern it came in: bit i for the pattern domain::kPatternNumbers[i]
    // (the pattern numbers themselves run up to 110).
    std::uint32_t patterns = 0;

    // False for a number that is no pattern.
    bool cameIn(int patternNo) const;
};

// The facts missed at least once in the tests the filter lets through: most missed first, then
// the larger share missed, then the fact's own order (so the list is the same every time).
std::vector<MissedFact> missedFacts(const std::vector<Attempt>& attempts,
                                    const AttemptFilter& filter);

// "８＋７　30かいちゅう　12かい　まちがい"
QString missedFactLine(const MissedFact& fact);

}  // namespace domain
