// SPDX-License-Identifier: GPL-3.0-or-later

#include "storage/ListLock.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cerrno>
#include <ctime>
#include <optional>
#include <random>

#include "storage/Descriptor.h"

namespace storage {

namespace {

const QByteArray kHeader("poratta-keisan list lock 1\n");
// A lock file holds its holder and, at most, the new bytes of one list.
constexpr qsizetype kMaxLockBytes = 1 << 16;

QByteArray readSmallFile(const char* path) {
    Descriptor fd(::open(path, O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) return {};
    char buffer[1024];
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    return n > 0 ? QByteArray(buffer, n) : QByteArray();
}

QByteArray hostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    return QByteArray(name);
}

// Tells this boot of this machine from any other, even from a machine
// cloned from the same image with the same host name.
QByteArray bootId() { return readSmallFile("/proc/sys/kernel/random/boot_id").trimmed(); }

// When the process started, in clock ticks since boot: a pid used again by
// a later process gives another start.
qint64 processStart(pid_t pid) {
    const QByteArray stat = readSmallFile(QByteArray("/proc/" + QByteArray::number(pid) + "/stat"));
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0) return -1;
    // The fields after the command's closing parenthesis, from the third on;
    // the start time is the 22nd field.
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    constexpr qsizetype kStartField = 22 - 3;
    if (fields.size() <= kStartField) return -1;
    bool ok = false;
    const qint64 start = fields[kStartField].toLongLong(&ok);
    return ok ? start : -1;
}

QByteArray identityText() {
    return kHeader + "host " + hostName() + "\nboot " + bootId() + "\npid " +
           QByteArray::number(::getpid()) + "\nstart " +
           QByteArray::number(processStart(::getpid())) + "\ntime " +
           QByteArray::number(static_cast<qint64>(std::time(nullptr))) + '\n';
}

// Who holds a lock file, as it says.
struct Holder {
    QByteArray host;
    QByteArray boot;
    qint64 pid = 0;
    qint64 start = -1;
    qint64 time = 0;
    std::optional<QByteArray> pendingWrite;  // the list's new bytes, when it wrote in place
    bool known() const { return !host.isEmpty() && pid > 0; }
};

Holder parseHolder(const QByteArray& text) {
    Holder holder;
    if (!text.startsWith(kHeader)) return holder;
    qsizetype at = kHeader.size();
    while (at < text.size()) {
        const qsizetype end = text.indexOf('\n', at);
        if (end < 0) break;
        const QByteArray line = text.mid(at, end - at);
        at = end + 1;
        const qsizetype space = line.indexOf(' ');
        const QByteArray key = line.left(space);
        const QByteArray value = space < 0 ? QByteArray() : line.mid(space + 1);
        if (key == "host") holder.host = value;
        if (key == "boot") holder.boot = value;
        if (key == "pid") holder.pid = value.toLongLong();
        if (key == "start") holder.start = value.toLongLong();
        if (key == "time") holder.time = value.toLongLong();
        if (key == "pending") {
            const qint64 size = value.toLongLong();
            if (size >= 0 && at + size <= text.size()) holder.pendingWrite = text.mid(at, size);
            break;
        }
    }
    return holder;
}

// What is at a lock's name.
struct Entry {
    bool exists = false;
    bool regular = false;
    dev_t dev = 0;
    ino_t ino = 0;
    time_t changed = 0;
    QByteArray text;  // a regular file's bytes, when it can be read
};

Entry inspect(const QByteArray& path) {
    Entry entry;
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) return entry;
    entry.exists = true;
    entry.dev = info.st_dev;
    entry.ino = info.st_ino;
    entry.changed = info.st_mtime;
    entry.regular = S_ISREG(info.st_mode);
    if (!entry.regular) return entry;
    // Not blocking, not through a link: what is there may have changed
    // shape since the lstat().
    Descriptor fd(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {};
    if (!fd.valid() || ::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
        opened.st_ino != info.st_ino || opened.st_dev != info.st_dev) {
        return entry;
    }
    QByteArray text(kMaxLockBytes, Qt::Uninitialized);
    qsizetype done = 0;
    while (done < text.size()) {
        const ssize_t n =
            ::read(fd.get(), text.data() + done, static_cast<size_t>(text.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += n;
    }
    text.truncate(done);
    entry.text = text;
    return entry;
}

bool processRuns(qint64 pid, qint64 start) {
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return false;
    const qint64 now = processStart(static_cast<pid_t>(pid));
    // Without /proc nothing more is known: the process is taken to run.
    return now < 0 || start < 0 || now == start;
}

// Whether the lock that entry shows was provably left behind.
bool isLeftBehind(const Entry& entry) {
    if (!entry.exists) return false;
    if (!entry.regular) return true;  // never a lock this program makes
    const Holder holder = parseHolder(entry.text);
    const qint64 newest = std::max<qint64>(entry.changed, holder.known() ? holder.time : 0);
    if (static_cast<qint64>(std::time(nullptr)) - newest > ListLock::kStaleAfterSeconds)
        return true;
    // Only a holder on this very boot of this machine can be looked up.
    if (holder.known() && holder.host == hostName() && !holder.boot.isEmpty() &&
        holder.boot == bootId()) {
        return !processRuns(holder.pid, holder.start);
    }
    return false;
}

// Removes what is at path, but only when it is still what was judged: the
// same file with the same bytes.
bool removeIfUnchanged(const QByteArray& path, const Entry& judged) {
    const Entry now = inspect(path);
    if (!now.exists || now.dev != judged.dev || now.ino != judged.ino || now.text != judged.text)
        return false;
    return ::unlink(path.constData()) == 0;
}

// Finishes a killed holder's write in place: the list gets the bytes it was
// being given.
void finishPendingWrite(const QByteArray& listPath, const QByteArray& bytes) {
    Descriptor fd(::open(listPath.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    if (writeAllAt(fd.get(), bytes, 0) &&
        ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) == 0)
        ::fsync(fd.get());
}

// The permissions and group a lock file gets: the list's, so that every
// pupil who may save it can read who holds it, whatever their umask; the
// folder's when there is no list yet.
struct Shape {
    mode_t mode = 0644;
    gid_t group = static_cast<gid_t>(-1);
};

Shape lockShape(const QByteArray& listPath) {
    struct stat info {};
    if (::stat(listPath.constData(), &info) == 0 && S_ISREG(info.st_mode))
        return {static_cast<mode_t>((info.st_mode & 0666) | 0600), info.st_gid};
    const QByteArray folder =
        QFile::encodeName(QFileInfo(QFile::decodeName(listPath)).absolutePath());
    if (::stat(folder.constData(), &info) == 0)
        return {static_cast<mode_t>((info.st_mode & 0666) | 0600), static_cast<gid_t>(-1)};
    return {};
}

// Makes the file in one step, then fills it: a holder killed between the
// two leaves an empty lock that only its age can break.
int createThenFill(const QByteArray& path, const Shape& shape, const QByteArray& text) {
    Descriptor fd(::open(path.constData(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
    if (!fd.valid()) return -1;
    // Neither may fail the lock: it is held once the file is made.
    if (writeAllAt(fd.get(), text, 0)) (void)::fdatasync(fd.get());
    if (shape.group != static_cast<gid_t>(-1))
        (void)::fchown(fd.get(), static_cast<uid_t>(-1), shape.group);
    (void)::fchmod(fd.get(), shape.mode);
    return fd.release();
}

// Makes a file at path holding text, only when nothing is there yet (-1 and
// errno EEXIST otherwise). The file is written whole under a name of its own
// ("<path>.XXXXXX") and then given the path by link(), which fails when the
// name is taken: a lock file is never seen without its holder, even when
// its maker is killed at any moment. Where the file system makes no links,
// the file is made in place (O_EXCL) instead. The file is then opened by its
// path, so no file stays open without a name (which a network file system
// would keep as a hidden file).
int createLockFile(const QByteArray& path, const Shape& shape, const QByteArray& text) {
    QByteArray prepared = path + ".XXXXXX";
    {
        Descriptor fd(::mkostemp(prepared.data(), O_CLOEXEC));
        if (!fd.valid()) return createThenFill(path, shape, text);
        if (shape.group != static_cast<gid_t>(-1))
            (void)::fchown(fd.get(), static_cast<uid_t>(-1), shape.group);
        (void)::fchmod(fd.get(), shape.mode);
        if (!writeAllAt(fd.get(), text, 0) || ::fdatasync(fd.get()) != 0) {
            ::unlink(prepared.constData());
            return createThenFill(path, shape, text);
        }
    }
    const int linked = ::link(prepared.constData(), path.constData());
    const int error = errno;
    // A network file system may lose the answer to a link made: the count of
    // the file's names tells.
    struct stat info {};
    const bool taken =
        linked == 0 ||
        (error != EEXIST && ::lstat(prepared.constData(), &info) == 0 && info.st_nlink == 2);
    ::unlink(prepared.constData());
    if (taken) {
        // The file at the path is the one made here when it holds this
        // program's own words (inode numbers of a network file system need
        // not match between two names of one file).
        Descriptor fd(::open(path.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (fd.valid() && inspect(path).text == text) return fd.release();
        errno = EEXIST;  // taken meanwhile by a breaker: try again
        return -1;
    }
    // The file made was removed before it could be linked (start-up clears
    // such files while it holds the lock): the name is taken, try again.
    if (error == ENOENT) {
        errno = EEXIST;
        return -1;
    }
    if (error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK ||
        error == EXDEV) {
        return createThenFill(path, shape, text);
    }
    errno = error;
    return -1;
}

// Breaks a lock file judged left behind. Two programs may judge the same
// lock at once; the one that breaks it first holds a second lock file
// ("<lock>.break") meanwhile, so the other cannot remove the new lock a
// third program made in between.
bool breakLeftLock(const QByteArray& listPath, const QByteArray& lockPath, const Entry& judged) {
    const QByteArray breakPath = lockPath + ".break";
    int created = createLockFile(breakPath, lockShape(listPath), identityText());
    if (created < 0 && errno == EEXIST) {
        // A breaker killed in the middle left its own lock: it is broken the
        // same way, and the breaking tried once more.
        const Entry breaking = inspect(breakPath);
        if (isLeftBehind(breaking) && removeIfUnchanged(breakPath, breaking))
            created = createLockFile(breakPath, lockShape(listPath), identityText());
    }
    if (created < 0) return false;
    Descriptor breakLock(created);
    bool broken = false;
    const Entry now = inspect(lockPath);
    if (now.exists && now.dev == judged.dev && now.ino == judged.ino && now.text == judged.text) {
        if (const auto pending = parseHolder(judged.text).pendingWrite)
            finishPendingWrite(listPath, *pending);
        broken = ::unlink(lockPath.constData()) == 0;
    }
    ::unlink(breakPath.constData());
    return broken;
}

// File systems on which an open-file lock on the list holds for every
// program that can reach it: local disks, and the network file systems whose
// servers keep locks.
bool carriesFileLocks(int fd) {
    struct statfs info {};
    if (::fstatfs(fd, &info) != 0) return false;
    switch (static_cast<unsigned long>(info.f_type)) {
        case EXT4_SUPER_MAGIC:  // ext2, ext3 and ext4 share it
        case XFS_SUPER_MAGIC:
        case BTRFS_SUPER_MAGIC:
        case TMPFS_MAGIC:
        case OVERLAYFS_SUPER_MAGIC:
        case F2FS_SUPER_MAGIC:
        case 0x2FC12FC1:  // ZFS
        case NFS_SUPER_MAGIC:
        case CIFS_SUPER_MAGIC:
        case SMB2_SUPER_MAGIC:
            return true;
        default:
            return false;
    }
}

void pause() {
    thread_local std::minstd_rand random(static_cast<unsigned>(::getpid()));
    QThread::msleep(std::uniform_int_distribution<unsigned long>(2, 20)(random));
}

}  // namespace

ListLock::ListLock(const QString& listPath, int waitMs)
    : listPath_(QFile::encodeName(listPath)), lockPath_(listPath_ + ".lock") {
    const QDeadlineTimer deadline(waitMs);
    identity_ = identityText();
    const Shape shape = lockShape(listPath_);
    constexpr int kQuickTries = 8;
    int quickTries = 0;
    for (;;) {
        fd_ = createLockFile(lockPath_, shape, identity_);
        if (fd_ >= 0) {
            // For programs on this machine that wait with flock() alone.
            (void)::flock(fd_, LOCK_EX | LOCK_NB);
            state_ = State::Held;
            return;
        }
        const int error = errno;
        if (error == EACCES || error == EPERM || error == EROFS) {
            state_ = tryLockList(deadline) ? State::HeldOnList : state_;
            return;
        }
        if (error != EEXIST) {
            state_ = State::CannotLock;
            return;
        }
        // A lock let go or broken just now is tried for again at once, even
        // by a program that does not wait.
        const Entry entry = inspect(lockPath_);
        const bool freed =
            !entry.exists || (isLeftBehind(entry) && breakLeftLock(listPath_, lockPath_, entry));
        if (freed && ++quickTries <= kQuickTries) continue;
        if (deadline.hasExpired()) {
            state_ = State::Busy;
            return;
        }
        pause();
    }
}

bool ListLock::tryLockList(const QDeadlineTimer& deadline) {
    state_ = State::CannotLock;
    fd_ = ::open(listPath_.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode) || !carriesFileLocks(fd_))
        return false;
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    for (;;) {
        if (::fcntl(fd_, F_OFD_SETLK, &whole) == 0) return true;
        if (errno != EAGAIN && errno != EACCES && errno != EINTR) return false;
        if (deadline.hasExpired()) {
            state_ = State::Busy;
            return false;
        }
        pause();
    }
}

void ListLock::removeLeftBehindBreakLock(const QString& listPath) {
    const QByteArray breakPath = QFile::encodeName(listPath) + ".lock.break";
    const Entry breaking = inspect(breakPath);
    if (isLeftBehind(breaking)) removeIfUnchanged(breakPath, breaking);
}

bool ListLock::notePendingWrite(const QByteArray& bytes) {
    if (state_ != State::Held) return false;
    const QByteArray note = "pending " + QByteArray::number(bytes.size()) + '\n' + bytes;
    if (identity_.size() + note.size() > kMaxLockBytes) return false;
    return writeAllAt(fd_, note, static_cast<off_t>(identity_.size())) && ::fdatasync(fd_) == 0;
}

ListLock::~ListLock() {
    if (state_ == State::Held) {
        // Removed only while it is still this program's own: a lock broken
        // as left behind (a save stopped far beyond any wait) and taken by
        // another program stays with that program.
        const Entry entry = inspect(lockPath_);
        struct stat own {};
        if (entry.regular && ::fstat(fd_, &own) == 0 && own.st_ino == entry.ino &&
            own.st_dev == entry.dev &&
            // What this program wrote, all of it or as far as a full disk let it.
            (entry.text.startsWith(identity_) || identity_.startsWith(entry.text))) {
            ::unlink(lockPath_.constData());
        }
    }
    if (fd_ >= 0) ::close(fd_);  // lets go of the flock() or the lock on the list
}

}  // namespace storage
