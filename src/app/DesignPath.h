// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Paths are written the Windows way ("kei2\t2a0.txt"); this turns one into
// the platform's form, relative to the program's folder (its current
// directory).
inline QString designPath(QString path) {
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}
