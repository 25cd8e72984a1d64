// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "domain/MessageLanguage.h"

namespace storage {

class ListLock;

// Why a file was not written. Every program writes its files through the functions below, so a
// full disk, a pipe or a read-only file is met the same way by the lists, the record, the
// worksheets and the teacher's exports.
enum class WriteFailure {
    None,
    IsFolder,          // a folder at the path
    NotRegularFile,    // a device, FIFO or socket at the path, or a link where none is followed
    IsTerminal,        // standard output is a terminal, where a PDF would only be noise
    NotWritable,       // a file the user may not write where it is (read-only, another's)
    CannotCreate,      // the file, or the temporary file beside it, could not be made or opened
    CannotRead,        // what is there could not be looked at
    CannotWrite,       // writing the bytes failed (a full disk, a quota, a closed pipe)
    CannotSync,        // the bytes could not be put on disk
    CannotClose,       // closing failed: bytes may not have reached the disk
    CannotReplace,     // the finished file could not be put in place
    CannotSyncFolder,  // the folder could not be synced after a new name appeared in it
};

struct WriteOutcome {
    WriteFailure failure = WriteFailure::None;
    int error = 0;  // the errno of a failed call, when there was one

    bool ok() const { return failure == WriteFailure::None; }
};

// Whether a symbolic link at the path is followed to the regular file it names (a teacher's
// link to the class folder's export) or refused like any other non-regular file (a list).
enum class Links { Refused, Followed };

struct Replacement {
    Links links = Links::Refused;
    // The new file's permissions (07777 bits); else the old file's, or 0666 less the umask.
    std::optional<unsigned> permissions = std::nullopt;
    // The list's lock, where a write in place that shrinks the file notes its new bytes first,
    // so that a save killed in the middle is finished by the next program that takes the lock.
    storage::ListLock* lock = nullptr;
};

// Replaces the contents of the file at path so that, when it succeeds, the new bytes are on disk
// (written, synced, the folder synced after the rename); on failure the old file is as it was
// (but for a failed sync of the folder after the rename: the new bytes are then in place, yet
// may not outlast a power cut, so it is told as a failure). The bytes go to a temporary file
// beside it ("<name>.XXXXXX") that is renamed over it, with the old file's owner, group and
// permissions. Where that cannot be done (a folder the user may not create files in, a file
// owned by another user of the same group) the file is overwritten in place, and put back as it
// was if that fails. The same is done where a new file would lose what the old one has: access
// control lists or other extended attributes, or further hard links. A file the user could not
// write in place (read-only, or another user's) is not replaced, though the folder would let a
// rename do it; a folder, FIFO, device, socket or link to nothing is never replaced.
WriteOutcome replaceFile(const QString& path, const QByteArray& bytes, const Replacement& how = {});

// How a row is appended to a file of rows.
struct RowFile {
    QByteArray header;     // the first bytes of a new file
    QByteArray lineBreak;  // ends a row cut short, so the next starts on a line of its own
    unsigned newFileMode;  // the permissions of a new file, whatever the umask
};

// Appends the row whole to the file, made when missing, and syncs it before it counts as
// written: a row that cannot be written whole is taken back. Writers of one file take turns
// (a lock on the file), so rows are never interleaved. A link or anything else that is no
// regular file at the path is never opened as the file (and a FIFO never blocks).
WriteOutcome appendRow(const QString& path, const QByteArray& row, const RowFile& file);

// Whether a terminal as standard output takes the bytes (CSV text) or is refused (a PDF).
enum class Terminal { Refused, Accepted };

// Writes the bytes to standard output, all of them or a failure (a closed pipe, a full disk);
// synced when standard output is a regular file.
WriteOutcome writeToStandardOutput(const QByteArray& bytes, Terminal terminal);

// Makes the folder's entries last (a new or removed name in it).
bool syncFolder(const QString& folder);

// Whether something is at the path already (a dangling link included), so a window asks before
// it is replaced.
bool somethingIsAt(const QString& path);

// One line saying why `path` ("-": standard output) could not be written.
QString describeWriteFailure(const QString& path, const WriteOutcome& outcome,
                             domain::MessageLanguage language);

}  // namespace storage
