// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "worksheets/PracticeSheet.h"

namespace sheets {

// The name of a question pattern on the sheets and in the companion's pattern list, in words a
// second grader reads ("くりあがりの　ある　たしざん"): hiragana, and only kanji taught by then.
// A mix is named by the kinds it mixes. Empty for a number that is no pattern.
QString sheetPatternTitle(int patternNo);

// The short name of one of the twelve kinds ("くりあがり　たしざん"), for the mixes a teacher
// picks; empty for a number that is no kind.
QString kindTitle(int kind);

// The pattern as the pupil program's menu names it ("たしざん　？？＋？くりあがり"), so a teacher
// finds the sheet of the button the class practises with.
QString sheetPatternMenuName(int patternNo);

// The heading of a sheet of any recipe: a pattern's title, the chosen times tables
// ("かけ算九九　７のだん・８のだん"), divisors or kinds; a review says it is one.
QString recipeTitle(const SheetRecipe& recipe);

}  // namespace sheets
