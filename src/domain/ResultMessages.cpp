// SPDX-License-Identifier: GPL-3.0-or-later

#include "domain/ResultMessages.h"

namespace domain {

QString scoreText(std::int16_t resultScore) {
    return QStringLiteral(" %1　てんです。").arg(resultScore);
}

QString resultMessage(std::int16_t resultScore, std::int16_t newRank) {
    // The checks run in order, so 80 to 89 gets the near-miss line whatever the rank, and only 90
    // and 100 reach the place.
    if (resultScore < 80) return QStringLiteral("もうすこし　がんばりましょう。");
    if (resultScore < 90) return QStringLiteral("おしい！　９０てんまで　もうすこし。");
    if (newRank == 0) return QStringLiteral("ざんねん・・・つぎはがんばりましょう。");
    return QStringLiteral("おめでとう　 %1ばんです。").arg(newRank);
}

}  // namespace domain
