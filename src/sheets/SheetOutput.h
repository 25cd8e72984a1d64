// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

namespace sheets {

// The language of what the program tells on the command line: Japanese when the user's locale
// is Japanese, English otherwise. The window always speaks Japanese.
enum class MessageLanguage { Japanese, English };
MessageLanguage systemMessageLanguage();

// The text of the language asked for.
QString inLanguage(MessageLanguage language, const QString& english, const QString& japanese);

enum class WriteFailure {
    None,
    IsFolder,        // a folder at the path
    NotRegularFile,  // a device, FIFO or socket at the path, or a link to one or to nothing
    IsTerminal,      // standard output is a terminal, where a PDF would only be noise
    CannotCreate,    // the temporary file beside it could not be made
    CannotWrite,     // writing, syncing or closing failed (a full disk, a quota)
    CannotReplace,   // the finished file could not be put in place
};

struct WriteOutcome {
    WriteFailure failure = WriteFailure::None;
    int error = 0;  // the errno of a failed call, when there was one

    bool ok() const { return failure == WriteFailure::None; }
};

// Writes the bytes to `path` whole or not at all. Only a regular file, or a link to one, is
// replaced, never a device, FIFO, socket or folder (a copy of /dev/null stays a device). The
// bytes go to a temporary file beside the target, are synced, and the temporary file is renamed
// over it with the old file's permissions, and the folder synced: on any failure the old file is
// as it was and no temporary file is left behind.
WriteOutcome writeFileWhole(const QString& path, const QByteArray& bytes);

// Writes the bytes to standard output, all of them or a failure (a closed pipe, a full disk).
WriteOutcome writeToStandardOutput(const QByteArray& bytes);

// One line saying why `path` could not be written.
QString describeWriteFailure(const QString& path, const WriteOutcome& outcome,
                             MessageLanguage language);

// Whether something is at the path already (a dangling link included), so the window asks
// before it is replaced.
bool somethingIsAt(const QString& path);

}  // namespace sheets
