// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "worksheets/PracticeSheet.h"

namespace worksheets {

// The heading of a sheet of any recipe: a pattern's title, the chosen times tables
// ("かけ算九九　７のだん・８のだん"), divisors or kinds; a review says it is one.
QString recipeTitle(const SheetRecipe& recipe);

}  // namespace worksheets
