// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSet>
#include <QString>

#include "app/AppState.h"
#include "app/ScreenRegistry.h"

// What the screens share for the whole run: the state, the screen
// operations, the folder of the program's own files and the folder of the
// pupils' lists.
struct AppContext {
    AppState state;
    ScreenRegistry screens;
    // Holds pas2t/ (pictures) and se2t/ (help texts).
    QString ownFilesFolder = QStringLiteral(".");
    // Holds kei2/ (the top-10 lists).
    QString listsFolder = QStringLiteral(".");

    // A path of the program's own files ("pas2t\まる.gif") inside its folder.
    // A missing file is told about once on stderr; the caller goes on without it.
    QString filePath(const QString& design) const;

  private:
    mutable QSet<QString> reportedMissing_;
};
