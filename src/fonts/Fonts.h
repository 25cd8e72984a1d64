// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QString>
#include <thread>

#include "build/BuildInfo.h"

namespace fonts {

// The Japanese gothic face every text uses, chosen once: BIZ UDGothic (plain
// zero, half-width digits, made for reading at school), else "ＭＳ ゴシック",
// else the sans face fontconfig prefers for Japanese. With no Japanese face
// at all, one line on stderr names the package to install.
QString japaneseFontFamily();

// Starts choosing the face on a thread of its own. Setting up fontconfig takes
// milliseconds that the toolkit's own start can hide; the first
// japaneseFontFamily() waits for the choice, and so does the returned thread
// when it goes. The thread makes no Qt object: started before the application
// object, it would become Qt's main thread by making the first one. whenChosen, if
// given, runs on that thread once the face is chosen.
[[nodiscard]] std::jthread chooseJapaneseFontAhead(void (*whenChosen)() = nullptr);

// The design font at a size in points, in pixels for the given layout factor.
QFont designFont(double points, bool bold, double factor = 1.0);

}  // namespace fonts
