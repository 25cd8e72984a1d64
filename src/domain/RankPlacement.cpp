// SPDX-License-Identifier: GPL-3.0-or-later

#include "domain/RankPlacement.h"

namespace domain {

namespace {

// Gaps are taken in int: stored numbers may be any 16-bit value, and their
// difference must not wrap.
bool beats(const NewResult& result, const RankingRecord& stored) {
    // A higher score wins at once, a lower one loses; only equal scores compare time, e.g. 90
    // beats a stored 80 whatever the times.
    if (stored.score < result.score) return true;
    if (stored.score > result.score) return false;
    // Minutes decide first and seconds only on equal minutes; an equal time does not beat, so a
    // tie goes below the stored record.
    const int minuteGap = int{stored.minutes} - int{result.minutes};
    const int secondGap = int{stored.seconds} - int{result.seconds};
    return minuteGap > 0 || (minuteGap == 0 && secondGap > 0);
}

bool isPlace(std::int16_t rank) { return rank >= 1 && rank <= 10; }

}  // namespace

std::int16_t placeOf(const RankingList& storedList, const NewResult& result) {
    for (std::size_t i = 0; i < storedList.size(); ++i) {
        if (beats(result, storedList[i])) return static_cast<std::int16_t>(i + 1);
    }
    return 0;
}

RankingList placeResult(const RankingList& storedList, std::int16_t newRank,
                        const NewResult& result) {
    RankingList newList = storedList;
    if (!isPlace(newRank)) return newList;
    const std::size_t at = static_cast<std::size_t>(newRank - 1);
    // Copies from storedList, so no shifted record is overwritten before it is read; the old tenth
    // drops out, and for newRank 10 the loop does not run.
    for (std::size_t i = newList.size() - 1; i > at; --i) newList[i] = storedList[i - 1];
    newList[at] = RankingRecord{kUnnamed, result.minutes, result.seconds, result.score};
    return newList;
}

void nameResult(RankingList& newList, std::int16_t newRank, const QString& enteredName) {
    if (!isPlace(newRank)) return;
    newList[static_cast<std::size_t>(newRank - 1)].name = enteredName;
}

}  // namespace domain
