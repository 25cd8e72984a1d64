// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstdint>

#include "domain/RankingRecord.h"

namespace domain {

// A finished test as the result screen sees it: score and time taken.
struct NewResult {
    std::int16_t score = 0;
    std::int16_t minutes = 0;
    std::int16_t seconds = 0;
};

// The place 1..10 of a new result in a stored list, 0 when it has none. The
// result takes the first position whose record it beats: a lower score, or
// the same score and a strictly longer time. Records are taken as stored, in
// the order stored, so a list that is out of order is not sorted first.
std::int16_t placeOf(const RankingList& storedList, const NewResult& result);

// The name a placed result carries until the pupil has typed one.
inline const QString kUnnamed = QStringLiteral("?");

// The list with the new result at newRank (1..10), named "?": the records
// above it stay, those below move down by one, the last one drops out.
RankingList placeResult(const RankingList& storedList, std::int16_t newRank,
                        const NewResult& result);

// Puts the typed name into the placed entry (newRank 1..10) of newList.
void nameResult(RankingList& newList, std::int16_t newRank, const QString& enteredName);

}  // namespace domain
