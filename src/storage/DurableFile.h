// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace storage {

// What became of reading a file that must be a plain file.
struct FileBytes {
    bool missing = false;             // nothing at the path
    bool tooLong = false;             // longer than the limit: bytes holds its beginning
    std::optional<QByteArray> bytes;  // nothing when it could not be read
};

// Reads at most limit bytes of a regular file. A FIFO, device or folder at
// the path is not opened for reading, so it can never block the program.
FileBytes readRegularFile(const QString& path, qint64 limit);

// Nothing is at the path, or a regular file that is no symbolic link: what
// storage::replaceFile replaces when links are refused.
bool isReplaceable(const QString& path);

// Copies a regular file, whole however long it is, to a new file (an
// existing entry at the target is left alone and gives false), with the
// file's group and permissions.
bool copyWholeFile(const QString& from, const QString& to);

// Both are regular files with the same bytes.
bool sameFileBytes(const QString& a, const QString& b);

// A file to make, and its bytes.
struct NewFile {
    QString path;
    QByteArray bytes;
};

// Creates the files, all in one folder, each only where nothing is at its
// path yet (an existing entry, even one made meanwhile by another program, is
// never replaced), for the price of two syncs in all: each is written whole
// to a temporary file beside it ("<name>.XXXXXX"), all their bytes are synced
// at once (syncfs; file by file where that fails), each is moved into place,
// and the folder is synced once after the last. For each file,
// whether something is now at its path that was made this way or was there
// already; false where it could not be made (no room, no rights, a file
// system that cannot move a file without replacing).
QList<bool> createFilesOnce(const QList<NewFile>& files);

}  // namespace storage
