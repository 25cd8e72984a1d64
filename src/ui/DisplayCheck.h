// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace ui {

// Qt aborts the program when its window system cannot be reached; checked
// before the application object is made, a missing display is told in one
// line instead. Platforms that need no display (offscreen, for the tests)
// always pass.
struct DisplayEnvironment {
    // The value of an environment variable, empty when unset.
    std::function<QByteArray(const char*)> variable;
    // Whether an X server answers on the given DISPLAY value.
    std::function<bool(const QByteArray&)> xServerAnswers;
};

// Why no window can be shown ("DISPLAY is not set"); empty when one can (or when it cannot be
// told). Each program puts the reason into its own line, under its own name.
QString missingDisplay(const DisplayEnvironment& environment);

// The environment of this process, with a real connection attempt to X.
DisplayEnvironment processDisplayEnvironment();

}  // namespace ui
