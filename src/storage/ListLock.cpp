// SPDX-License-Identifier: GPL-3.0-or-later

#include "storage/ListLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <cerrno>

namespace results {

namespace {

bool sameFile(int fd, const QByteArray& path) {
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 && ::stat(path.constData(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace

ListLock::ListLock(const QString& listPath, int waitMs)
    : path_(QFile::encodeName(listPath + QStringLiteral(".lock"))) {
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        fd_ = ::open(path_.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        // A lock file another pupil made may be readable only; flock() needs
        // no more than that.
        if (fd_ < 0) fd_ = ::open(path_.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd_ < 0) {
            state_ = (errno == EACCES || errno == EROFS || errno == ENOENT || errno == EPERM)
                         ? State::NotNeeded
                         : State::Busy;
            return;
        }
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired()) {
                state_ = State::Busy;
                return;
            }
            QThread::msleep(5);
        }
        // The holder before removes the file as it lets go; a lock taken on
        // a file removed meanwhile is no lock, so take the one now there.
        if (sameFile(fd_, path_)) {
            state_ = State::Held;
            return;
        }
        ::close(fd_);
        fd_ = -1;
    }
}

ListLock::~ListLock() {
    if (state_ == State::Held) ::unlink(path_.constData());
    if (fd_ >= 0) ::close(fd_);  // lets go of the lock
}

}  // namespace results
