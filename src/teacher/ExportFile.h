// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include "storage/FileWriter.h"

namespace teacher {

struct ExportOutcome {
    bool written = false;
    QString problem;  // one line saying why, when not written
};

// Writes an export of the class's record (a CSV file, a pupil's report) whole or not at all: to
// a temporary file beside it, synced, renamed over it. The file holds pupils' personal data, so
// it is readable by the user alone (0600), also when it replaces an older export. Only a regular
// file, or a link to one, is replaced; a folder, device or pipe is refused and left as it is.
// "-" writes to standard output.
ExportOutcome writeExportFile(const QString& path, const QByteArray& bytes,
                              domain::MessageLanguage language);

}  // namespace teacher
