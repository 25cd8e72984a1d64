// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

namespace results {

// An exclusive lock on one list, shared by every program on the folder: a
// lock file "<list>.lock" beside it, locked with flock() and removed when
// the lock is let go. The system lets go of a flock() when its holder ends in
// any way, killed included, so a lock is never left stale: a lock file that
// a killed save left is simply taken by the next one.
class ListLock {
  public:
    enum class State {
        Held,      // this program holds the lock
        Busy,      // another program held it for the whole wait
        NotNeeded  // no lock file can be made (a read-only folder): nobody can save either
    };

    // Waits up to waitMs for the lock.
    ListLock(const QString& listPath, int waitMs);
    ~ListLock();
    ListLock(const ListLock&) = delete;
    ListLock& operator=(const ListLock&) = delete;

    State state() const { return state_; }
    bool mayWrite() const { return state_ != State::Busy; }

  private:
    QByteArray path_;
    int fd_ = -1;
    State state_ = State::NotNeeded;
};

}  // namespace results
