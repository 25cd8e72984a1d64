// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace sheets {

// The name of a question pattern on the sheets and in the companion's pattern list: a kind by
// the words and shape of its menu row ("たしざん　？？＋？くりあがり"), a mix by the kinds it
// mixes. Hiragana, and only kanji a second-grader reads. Empty for a number that is no pattern.
QString sheetPatternTitle(int patternNo);

}  // namespace sheets
