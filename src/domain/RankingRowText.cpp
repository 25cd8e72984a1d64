// SPDX-License-Identifier: GPL-3.0-or-later

#include "domain/RankingRowText.h"

namespace domain {

RankingRowText rowText(const RankingRecord& record) {
    RankingRowText row{record.name, {}, {}, {}};
    if (showsBlank(record)) return row;
    // In int, so that the extreme 16-bit values do not wrap.
    int minutes = record.minutes;
    int seconds = record.seconds;
    if (seconds < 0) {
        minutes -= 1;
        seconds += 60;
    }
    row.minutes = QString::number(minutes);
    row.seconds = QString::number(seconds);
    row.score = QString::number(record.score);
    return row;
}

}  // namespace domain
