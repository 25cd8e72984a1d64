// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <vector>

#include "domain/ClassRecord.h"
#include "sheets/PracticeSheet.h"

namespace sheets {

// Sheets that review what a class (or one pupil) missed: exactly the missed facts, most missed
// first, each at least once, filled up with problems of the same kinds (the patterns the facts
// came in) when there are fewer facts than the sheets hold. When there are more, the most missed
// ones that fit are taken. The seed decides the fill and the order within a sheet; the same
// facts and seed make the same sheets. Nothing when no fact is given.
std::vector<PracticeSheet> makeReviewSheets(const std::vector<record::MissedFact>& facts,
                                            int sheetCount, ProblemsPerPage perPage,
                                            std::uint64_t seed);

}  // namespace sheets
