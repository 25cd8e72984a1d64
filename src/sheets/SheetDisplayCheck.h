// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace sheets {

// Qt aborts when its window system cannot be reached. Checked before the window's application
// object is made, a missing display is told in one line instead, and the program ends with
// status 1. Platforms that need no display (offscreen) always pass.
struct DisplaySurroundings {
    std::function<QByteArray(const char*)> variable;        // an environment variable, "" unset
    std::function<bool(const QByteArray&)> xServerAnswers;  // whether X answers on DISPLAY
};

// Why no window can be shown (without the program's name); empty when one can.
QString whyNoDisplay(const DisplaySurroundings& surroundings);

// This process's environment, with a real attempt to reach X.
DisplaySurroundings processSurroundings();

}  // namespace sheets
