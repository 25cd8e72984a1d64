// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <vector>

#include "domain/ClassRecord.h"
#include "worksheets/PracticeSheet.h"

namespace worksheets {

// Sheets that review what a class (or one pupil) missed: exactly the missed facts, most missed
// first, each at least once, filled up with problems of the same kinds (the patterns the facts
// came in) when there are fewer facts than the sheets hold. When there are more, the most missed
// ones that fit are taken. The same facts and seed make the same sheets. Nothing when no fact is
// given, or the sheet count is not 1..kMaxSheets, or the problems per page none of the three.
//
// On a page the missed facts come first, most missed first, then the problems that fill it up:
// a pupil meets the facts that matter most while fresh, and a teacher finds them at the top of
// the key. The facts fill the sheets in order, a sheetful each; when every fact has its place
// and sheets are left, those begin again from the most missed, so every sheet reviews facts.
// The seed draws the fill. The sheets' recipe is a review: no code can make them again, since
// they come from the record as it stood.
std::vector<PracticeSheet> makeReviewSheets(const std::vector<domain::MissedFact>& facts,
                                            int sheetCount, ProblemsPerPage perPage,
                                            std::uint64_t seed);

// Whether a fact from the record can go on a sheet: numbers from 1 to 999 and a whole answer
// from 0 to 999, as every problem of the program has. A line edited by hand, or a row the
// board left empty (recorded as 0 + 0), may hold others; they are left out.
bool isReviewableFact(const domain::Fact& fact);

}  // namespace worksheets
