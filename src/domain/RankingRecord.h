// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace domain {

// One entry of a pattern's top-10 list, in the order of the file.
struct RankingRecord {
    QString name;               // hiragana and U+3000, at most 14 characters
    std::int16_t minutes = 59;  // 59 minutes marks an empty entry
    std::int16_t seconds = 59;
    std::int16_t score = 0;  // 0..100 in steps of 10

    bool operator==(const RankingRecord&) const = default;
};

// The empty entry: no name, 59:59, score 0. Shown as an empty row.
inline RankingRecord defaultRecord() { return RankingRecord{}; }

// A whole list, positions 1..10 at indices 0..9, best first.
using RankingList = std::array<RankingRecord, 10>;

inline RankingList defaultList() {
    RankingList list;
    list.fill(defaultRecord());
    return list;
}

// A record with 59 minutes is shown without time and score.
inline bool showsBlank(const RankingRecord& record) { return record.minutes == 59; }

}  // namespace domain
