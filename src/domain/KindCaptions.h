// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <array>

#include "domain/Patterns.h"

// The menu's row of each problem kind, by kind: its sign, then the shape of its problems. The
// menu shows them; spoken names and printed titles are made from them.
inline const std::array<QString, problems::kKindCount> kKindRowCaptions = {
    QStringLiteral("　＋　？？＋？"),
    QStringLiteral("　－　？０－？"),
    QStringLiteral("　＋　？？＋？くりあがり"),
    QStringLiteral("　－　？？－？くりさがり"),
    QStringLiteral("　＋　？０＋？０"),
    QStringLiteral("　－　？？０－？０"),
    QStringLiteral("　＋　？？０＋？？０"),
    QStringLiteral("　－　？？０－？？０"),
    QStringLiteral("　＋　？？＋？？"),
    QStringLiteral("　－　？？－？？"),
    QStringLiteral("　×　　かけ算"),
    QStringLiteral("　÷　　わり算")};
