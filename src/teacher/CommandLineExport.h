// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include "teacher/TeacherCommandLine.h"

namespace teacher {

inline constexpr int kExportDone = 0;
inline constexpr int kExportFailed = 1;   // not written, or a record could not be read
inline constexpr int kFolderRefused = 2;  // the environment names a folder that is no text

struct ExportRun {
    int exitCode = kExportDone;
    QStringList messages;  // lines for standard error
};

// The exports the command line asks for, from the class folder chosen as the window would
// choose it. Written whole or not at all; a damaged line is counted on standard error, a record
// that cannot be read is named and makes the run fail after the rest is written.
ExportRun runExports(const TeacherRequest& request, const QString& executableFolder,
                     domain::MessageLanguage language);

}  // namespace teacher
