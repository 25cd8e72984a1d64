// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "worksheets/PracticeSheet.h"

namespace worksheets {

// The short code printed on every page, from which the very same sheet and its key are made
// again: what is asked, the problems per page, the seed and the sheet's number, e.g.
// "P2-20-481273-1" (pattern 2), "T78-10-5-2" (the 7 and 8 tables), "D39-20-5-1" (dividing by 3
// and 9), "K238B-30-5-1" (kinds 2, 3, 8 and 11; kinds 10 and 11 are A and B).
struct SheetCode {
    SheetRecipe recipe;
    std::uint64_t seed = 0;
    int sheetNumber = 1;
};

// Empty for a review, which no code can make again.
QString sheetCodeText(const SheetRecipe& recipe, std::uint64_t seed, int sheetNumber);
QString sheetCodeText(const PracticeSheet& sheet);

// Reads a code back, in either case and with blanks around it; nothing for a code that does not
// name a sheet that can be made.
std::optional<SheetCode> parseSheetCode(const QString& text);

}  // namespace worksheets
