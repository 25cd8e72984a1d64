// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "domain/RankingRecord.h"

namespace domain {

// What one row of a top-10 table shows of a record.
struct RankingRowText {
    QString name;
    QString minutes;
    QString seconds;
    QString score;

    bool operator==(const RankingRowText&) const = default;
};

// A record as the result and top-10 screens show it. Negative seconds are
// shown as a minute less and 60 seconds more; a record with 59 minutes (an
// empty entry) shows its name only.
RankingRowText rowText(const RankingRecord& record);

}  // namespace domain
