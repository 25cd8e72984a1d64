// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

namespace storage {

// An exclusive lock on one list, shared by every program on the folder, on
// this machine or on another one that mounts the same network folder.
//
// The lock is a lock file "<list>.lock" beside the list, created only when
// nothing is there (O_CREAT|O_EXCL, which local disks, NFSv3 and later, SMB
// and SFTP all carry out as one step on the server), with the list's group
// and permissions so every pupil of the group can read who holds it. It
// holds the host, the process and the time of its holder, and is removed
// when the lock is let go. The holder also flock()s it, so that programs on
// this machine that wait with flock() alone wait as well.
//
// A lock file is broken only when its holder provably no longer saves: it
// was made on this host (this boot) by a process that no longer runs, or it
// is older than any save can take. Anything else at the lock's name (a FIFO,
// a link, a device) is no lock and is removed; it is never opened so that it
// could block.
//
// In a folder where no file can be made (a read-only kei2/ holding writable
// lists) the list itself is locked with an open-file lock, but only on a file
// system that carries such locks between machines (local disks, NFS, SMB);
// elsewhere (FUSE, sshfs) the save cannot lock and is refused: it is never
// made without a lock.
class ListLock {
  public:
    enum class State {
        Held,        // this program holds the lock file
        HeldOnList,  // this program holds a lock on the list itself (read-only folder)
        Busy,        // another program held it for the whole wait
        CannotLock   // no lock can be taken here: nothing may be written
    };

    // Waits up to waitMs for the lock.
    ListLock(const QString& listPath, int waitMs);
    ~ListLock();
    ListLock(const ListLock&) = delete;
    ListLock& operator=(const ListLock&) = delete;

    State state() const { return state_; }
    bool mayWrite() const { return state_ == State::Held || state_ == State::HeldOnList; }

    // Before a list is overwritten in place, its new bytes are noted in the
    // lock file: a save killed in the middle of that write is then finished
    // by whoever breaks its lock, so the list is never left torn. False when
    // they could not be noted (no lock file: a read-only folder).
    bool notePendingWrite(const QByteArray& bytes);

    // Start-up: removes what a program killed while it broke a lock left
    // ("<list>.lock.break"), when its holder provably stopped.
    static void removeLeftBehindBreakLock(const QString& listPath);

    // How old a lock file must be before it counts as left behind, whoever
    // made it: far longer than any save takes, even on a slow network.
    static constexpr qint64 kStaleAfterSeconds = 600;

  private:
    bool tryLockList(const QDeadlineTimer& deadline);

    QByteArray listPath_;
    QByteArray lockPath_;
    QByteArray identity_;  // what this program wrote into its lock file
    int fd_ = -1;
    State state_ = State::CannotLock;
};

}  // namespace storage
