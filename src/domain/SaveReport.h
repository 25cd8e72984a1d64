// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

#include "domain/RankingRecord.h"

namespace domain {

// What became of saving a named result into its pattern's list, as the result screen is told.
// The list is placed into again as it is stored at the moment of the save, so the place may
// differ from the one shown at opening (another program saved meanwhile).
struct SaveReport {
    bool saved = false;                // the stored list holds the result, or it no longer places
    std::int16_t rank = 0;             // the place it really got, 1..10; 0 when none
    RankingList list = defaultList();  // the list as now stored
};

}  // namespace domain
