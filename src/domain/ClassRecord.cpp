// SPDX-License-Identifier: GPL-3.0-or-later

#include "domain/ClassRecord.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "domain/Patterns.h"

namespace domain {

namespace {

// MissedFact::patterns is 32 bits wide, so the pattern list must fit in it.
static_assert(domain::kPatternNumbers.size() <= 32, "one bit of MissedFact::patterns each");

// The pattern's place among the 22, which is its bit in MissedFact::patterns.
std::optional<int> patternBit(int patternNo) {
    // The bit is the number's position in kPatternNumbers, found by a linear search, not the
    // pattern number itself.
    const auto& numbers = domain::kPatternNumbers;
    const auto found = std::find(numbers.begin(), numbers.end(), patternNo);
    if (found == numbers.end()) return std::nullopt;
    return static_cast<int>(found - numbers.begin());
}

}  // namespace

bool MissedFact::cameIn(int patternNo) const {
    const auto bit = patternBit(patternNo);
    // An unknown number has no bit and gives false. A pattern third in the list is tested at bit
    // 2.
    return bit && ((patterns >> *bit) & 1u);
}

bool AttemptFilter::accepts(const Attempt& attempt) const {
    // Each unset part lets everything through. from and to compare by date only and both are
    // inclusive.
    return (!pupil || attempt.pupil == *pupil) && (!patternNo || attempt.patternNo == *patternNo) &&
           (!from || attempt.date >= *from) && (!to || attempt.date <= *to);
}

std::vector<const Attempt*> filteredAttempts(const std::vector<Attempt>& attempts,
                                             const AttemptFilter& filter) {
    // The pointers point into attempts, so they stay valid only while that vector is not changed.
    std::vector<const Attempt*> kept;
    for (const Attempt& attempt : attempts) {
        if (filter.accepts(attempt)) kept.push_back(&attempt);
    }
    // Because the sort is stable, attempts with equal date, time and pupil keep their order from
    // the input.
    std::stable_sort(kept.begin(), kept.end(), [](const Attempt* a, const Attempt* b) {
        return std::tie(a->date, a->time, a->pupil) < std::tie(b->date, b->time, b->pupil);
    });
    return kept;
}

std::vector<MissedFact> missedFacts(const std::vector<Attempt>& attempts,
                                    const AttemptFilter& filter) {
    // A std::map ordered by Fact's defaulted <=> gives the fact order that the stable sort below
    // uses as its last tie-break.
    std::map<Fact, MissedFact> counted;
    for (const Attempt& attempt : attempts) {
        if (!filter.accepts(attempt)) continue;
        // A number that is no pattern (a line edited by hand) marks none.
        const auto bit = patternBit(attempt.patternNo);
        // For example, bit 3 gives the mark 8. An unknown number adds no bit but its problems are
        // still counted.
        const std::uint32_t patternMark = bit ? 1u << *bit : 0u;
        for (const ProblemAttempt& problem : attempt.problems) {
            // operator[] makes a zeroed entry on a fact's first sight, so fact.fact is set every
            // time.
            MissedFact& fact = counted[problem.fact];
            fact.fact = problem.fact;
            ++fact.asked;
            // right() is false for an empty box, so an empty box counts as a miss.
            if (!problem.right()) ++fact.missed;
            fact.patterns |= patternMark;
        }
    }
    std::vector<MissedFact> missed;
    for (const auto& [fact, counts] : counted) {
        // Facts asked but never missed are dropped.
        if (counts.missed > 0) missed.push_back(counts);
    }
    // Most missed first; of two missed as often, the one missed in the larger share of its tries.
    std::stable_sort(missed.begin(), missed.end(), [](const MissedFact& a, const MissedFact& b) {
        if (a.missed != b.missed) return a.missed > b.missed;
        // The share missed is compared by cross-multiplying, with no division. Against 3 of 10, 3
        // of 4 gives 3×10=30 > 3×4=12, so 3 of 4 comes first. long long keeps the product from
        // overflowing.
        return static_cast<long long>(a.missed) * b.asked >
               static_cast<long long>(b.missed) * a.asked;
    });
    return missed;
}

QString missedFactLine(const MissedFact& fact) {
    // The placeholders take, in order, the fact's text, times asked and times missed.
    return QStringLiteral("%1　%2かいちゅう　%3かい　まちがい")
        .arg(factText(fact.fact))
        .arg(fact.asked)
        .arg(fact.missed);
}

}  // namespace domain
