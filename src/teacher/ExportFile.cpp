// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/ExportFile.h"

namespace teacher {

namespace {

// Pupils' personal data: for the teacher's eyes alone.
constexpr unsigned kOwnerOnly = 0600;

}  // namespace

ExportOutcome writeExportFile(const QString& path, const QByteArray& bytes,
                              domain::MessageLanguage language) {
    // A CSV file is text: unlike a PDF it may well go to a terminal.
    const storage::WriteOutcome outcome =
        path == QStringLiteral("-")
            ? storage::writeToStandardOutput(bytes, storage::Terminal::Accepted)
            : storage::replaceFile(path, bytes,
                                   {.links = storage::Links::Followed, .permissions = kOwnerOnly});
    if (!outcome.ok()) return {false, storage::describeWriteFailure(path, outcome, language)};
    return {true, {}};
}

}  // namespace teacher
