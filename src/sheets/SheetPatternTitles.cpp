// SPDX-License-Identifier: GPL-3.0-or-later

#include "sheets/SheetPatternTitles.h"

#include <array>

#include "domain/AccessibleNames.h"
#include "domain/KindCaptions.h"
#include "domain/Patterns.h"

namespace sheets {

namespace {

// Indexed by patternNo - 101, in the order of the mix table.
const std::array<QString, problems::kMixKindRanges.size()> kMixTitles = {
    QStringLiteral("まぜて　？？＋？・？０－？"),
    QStringLiteral("まぜて　くりあがり・くりさがり"),
    QStringLiteral("まぜて　？？＋？・？０－？・くりあがり・くりさがり"),
    QStringLiteral("まぜて　？０＋？０・？？０－？０"),
    QStringLiteral("まぜて　たしざん・ひきざん　ぜんぶ"),
    QStringLiteral("まぜて　？？０＋？？０・？？０－？？０"),
    QStringLiteral("まぜて　？？＋？？・？？－？？"),
    QStringLiteral("まぜて　？０＋？０から　？？０－？？０まで"),
    QStringLiteral("まぜて　かけ算・わり算"),
    QStringLiteral("まぜて　ぜんぶ"),
};

}  // namespace

QString sheetPatternTitle(int patternNo) {
    if (problems::isSingleKindPattern(patternNo)) {
        // A kind is titled as its menu button is named: "たしざん　？？＋？くりあがり".
        return accessible::kindName(kKindRowCaptions[static_cast<std::size_t>(patternNo)]);
    }
    if (problems::isMixPattern(patternNo)) {
        return kMixTitles[static_cast<std::size_t>(patternNo - problems::kFirstMixPattern)];
    }
    return {};
}

}  // namespace sheets
