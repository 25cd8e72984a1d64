// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace results {

class ListLock;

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
// if that fails. The same is done where a new file would lose what the old
// one has: access control lists or other extended attributes, or further
// hard links. A write in place that shrinks the file notes its new bytes in
// the lock first, so that a save killed in the middle is finished by the
// next program that takes the lock. A file the user may not write is not
// replaced, and a symbolic link or any other non-regular file at the path is
// neither followed nor replaced. With permissions given, the file gets those
// (07777 bits) instead of the old file's.
bool replaceFileContents(const QString& path, const QByteArray& bytes, ListLock* lock = nullptr,
                         std::optional<unsigned> permissions = std::nullopt);

// Nothing is at the path, or a regular file that is no symbolic link: what
// replaceFileContents may replace.
bool isReplaceable(const QString& path);

// Creates a new file with the bytes; an existing entry at the path is left
// alone and gives false.
bool createFileOnce(const QString& path, const QByteArray& bytes);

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

}  // namespace results
