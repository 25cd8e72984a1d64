#pragma once

#include <QString>

#include "app/AppState.h"
#include "app/ScreenRegistry.h"

// What the screens share for the whole run: the state, the screen
// operations and the program folder that every relative path starts from.
struct AppContext {
    AppState state;
    ScreenRegistry screens;
    QString programFolder = QStringLiteral(".");

    // A path of the program's own files ("pas2t\まる.gif") inside its folder.
    QString filePath(const QString& design) const;
};
