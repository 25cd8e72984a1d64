// SPDX-License-Identifier: GPL-3.0-or-later

#include "domain/ClassRecord.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace record {

bool AttemptFilter::accepts(const Attempt& attempt) const {
    return (!pupil || attempt.pupil == *pupil) && (!patternNo || attempt.patternNo == *patternNo) &&
           (!from || attempt.date >= *from) && (!to || attempt.date <= *to);
}

std::vector<const Attempt*> filteredAttempts(const std::vector<Attempt>& attempts,
                                             const AttemptFilter& filter) {
    std::vector<const Attempt*> kept;
    for (const Attempt& attempt : attempts) {
        if (filter.accepts(attempt)) kept.push_back(&attempt);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const Attempt* a, const Attempt* b) {
        return std::tie(a->date, a->time, a->pupil) < std::tie(b->date, b->time, b->pupil);
    });
    return kept;
}

std::vector<MissedFact> missedFacts(const std::vector<Attempt>& attempts,
                                    const AttemptFilter& filter) {
    std::map<Fact, MissedFact> counted;
    for (const Attempt& attempt : attempts) {
        if (!filter.accepts(attempt)) continue;
        const bool knownPattern = attempt.patternNo >= 1 && attempt.patternNo <= 32;
        for (const ProblemAttempt& problem : attempt.problems) {
            MissedFact& fact = counted[problem.fact];
            fact.fact = problem.fact;
            ++fact.asked;
            if (!problem.right()) ++fact.missed;
            if (knownPattern) fact.patterns |= 1u << (attempt.patternNo - 1);
        }
    }
    std::vector<MissedFact> missed;
    for (const auto& [fact, counts] : counted) {
        if (counts.missed > 0) missed.push_back(counts);
    }
    // Most missed first; of two missed as often, the one missed in the larger share of its tries.
    std::stable_sort(missed.begin(), missed.end(), [](const MissedFact& a, const MissedFact& b) {
        if (a.missed != b.missed) return a.missed > b.missed;
        return static_cast<long long>(a.missed) * b.asked >
               static_cast<long long>(b.missed) * a.asked;
    });
    return missed;
}

QString missedFactLine(const MissedFact& fact) {
    return QStringLiteral("%1　%2かいちゅう　%3かい　まちがい")
        .arg(factText(fact.fact))
        .arg(fact.asked)
        .arg(fact.missed);
}

}  // namespace record
