// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace teacher {

// The window's title, also the title of every message it shows.
inline QString teacherWindowTitle() { return QStringLiteral("ポラッタ計算 せんせい"); }

}  // namespace teacher
