// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstdint>
#include <initializer_list>

#include "domain/RankingRecord.h"

// Top-10 lists made up for the tests of placement: records named r1, r2, ... by their place.
namespace rankinglists {

struct Entry {
    std::int16_t score;
    std::int16_t minutes;
    std::int16_t seconds;
};

// A list that begins with the given records and is filled with empty entries.
inline domain::RankingList listOf(std::initializer_list<Entry> entries) {
    domain::RankingList list = domain::defaultList();
    std::size_t i = 0;
    for (const Entry& e : entries) {
        list[i] =
            domain::RankingRecord{QStringLiteral("r%1").arg(i + 1), e.minutes, e.seconds, e.score};
        ++i;
    }
    return list;
}

// Ten records alike.
inline domain::RankingList tenOf(Entry entry) {
    domain::RankingList list;
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i] = domain::RankingRecord{QStringLiteral("r%1").arg(i + 1), entry.minutes,
                                        entry.seconds, entry.score};
    }
    return list;
}

}  // namespace rankinglists
