// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstdint>

namespace domain {

// The score line of the result screen: a blank, the score, "　てんです。".
QString scoreText(std::int16_t resultScore);

// The message under the score. It follows the score first; only 90 and 100
// points are congratulated on their place (or told they missed the list).
QString resultMessage(std::int16_t resultScore, std::int16_t newRank);

// Shown in place of the message when the list could not be saved, so that a
// pupil is never told a name was kept when it was not.
inline const QString kSaveFailedMessage = QStringLiteral("きろくを　のこせませんでした。");

}  // namespace domain
