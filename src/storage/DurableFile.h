// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace results {

// What became of reading a file that must be a plain file.
struct FileBytes {
    bool missing = false;             // nothing at the path
    bool tooLong = false;             // longer than the limit: bytes holds its beginning
    std::optional<QByteArray> bytes;  // nothing when it could not be read
};

// Reads at most limit bytes of a regular file. A FIFO, device or folder at
// the path is not opened for reading, so it can never block the program.
FileBytes readRegularFile(const QString& path, qint64 limit);

// Replaces the contents of the file at path so that, when true is returned,
// the new bytes are on disk (written, flushed, synced, the folder synced
// after the rename); on false the old file is as it was (but for a failed
// sync of the folder after the rename: the new bytes are then in place, yet
// may not outlast a power cut, so it is told as a failure). The bytes go to a
// temporary file beside it ("<name>.XXXXXX") that is renamed over it, with
// the old file's owner, group and permissions. Where that cannot be done (a
// folder the user may not create files in, a file owned by another user of
// the same group) the file is overwritten in place, and put back as it was
// if that fails; only such an overwrite, when the program is killed in the
// middle of it, can leave a torn file. A symbolic link or any other non-regular file at the path
// is neither followed nor replaced.
// With permissions given, the file gets those (07777 bits) instead.
bool replaceFileContents(const QString& path, const QByteArray& bytes,
                         std::optional<unsigned> permissions = std::nullopt);

// Nothing is at the path, or a regular file that is no symbolic link: what
// replaceFileContents may replace.
bool isReplaceable(const QString& path);

// Creates a new file with the bytes; an existing entry at the path is left
// alone and gives false.
bool createFileOnce(const QString& path, const QByteArray& bytes);

}  // namespace results
