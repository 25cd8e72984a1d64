// SPDX-License-Identifier: GPL-3.0-or-later

#include "storage/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace results {

namespace {

// A file descriptor that is closed when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now; a failed close can mean data that never reached the disk.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

  private:
    int fd_;
};

QByteArray nativePath(const QString& path) { return QFile::encodeName(path); }

bool writeAllAt(int fd, const QByteArray& bytes, off_t offset) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done,
                                   static_cast<size_t>(bytes.size() - done), offset + done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

std::optional<QByteArray> readAll(int fd, qint64 limit, bool* tooLong) {
    QByteArray bytes;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        bytes.append(chunk, n);
        if (bytes.size() > limit) {
            bytes.truncate(limit);
            if (tooLong) *tooLong = true;
            break;
        }
    }
    return bytes;
}

bool syncFolderOf(const QString& path) {
    const QByteArray folder = nativePath(QFileInfo(path).absolutePath());
    Descriptor dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.valid() && ::fsync(dir.get()) == 0 && dir.close();
}

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Overwrites a regular file where it is. The old bytes are kept in memory
// and written back when the new ones cannot all be written, so a full disk
// leaves the file as it was (the old bytes fit where they were).
bool overwriteInPlace(const QString& path, const QByteArray& bytes) {
    const QByteArray native = nativePath(path);
    Descriptor fd(::open(native.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    constexpr qint64 kMaxOldBytes = 1 << 20;
    bool tooLong = false;
    const auto old = readAll(fd.get(), kMaxOldBytes, &tooLong);
    if (!old || tooLong) return false;  // could not be put back on failure
    const bool written = writeAllAt(fd.get(), bytes, 0) &&
                         ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) == 0 &&
                         ::fsync(fd.get()) == 0;
    if (!written) {
        writeAllAt(fd.get(), *old, 0);
        ::ftruncate(fd.get(), static_cast<off_t>(old->size()));
        ::fsync(fd.get());
        return false;
    }
    return fd.close();
}

}  // namespace

FileBytes readRegularFile(const QString& path, qint64 limit) {
    FileBytes result;
    const QByteArray native = nativePath(path);
    // Not blocking: opening a FIFO for reading would wait for a writer.
    Descriptor fd(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) {
        result.missing = errno == ENOENT;
        return result;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return result;
    result.bytes = readAll(fd.get(), limit, &result.tooLong);
    return result;
}

bool replaceFileContents(const QString& path, const QByteArray& bytes,
                         std::optional<unsigned> permissions) {
    const QByteArray native = nativePath(path);
    struct stat old {};
    const bool exists = ::lstat(native.constData(), &old) == 0;
    if (!exists && errno != ENOENT) return false;
    if (exists && !S_ISREG(old.st_mode)) return false;  // a link, FIFO, device or folder

    QByteArray temporary = native + ".XXXXXX";
    Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd.valid()) {
        // A folder the user may not create files in, holding a file the user
        // may write: the file itself can still be overwritten.
        if (exists && (errno == EACCES || errno == EPERM)) return overwriteInPlace(path, bytes);
        return false;
    }
    bool kept = true;
    if (exists) {
        // The replacement must belong to the same owner and group, with the
        // same permissions, or the users who share the list lose it. A user
        // who cannot give it the owner's name writes in place instead.
        if (::fchown(fd.get(), old.st_uid, old.st_gid) != 0) {
            fd.close();
            ::unlink(temporary.constData());
            return overwriteInPlace(path, bytes);
        }
        kept = ::fchmod(fd.get(), permissions.value_or(old.st_mode) & 07777) == 0;
    } else {
        kept = ::fchmod(fd.get(), permissions.value_or(0666 & ~currentUmask()) & 07777) == 0;
    }
    kept = kept && writeAllAt(fd.get(), bytes, 0) && ::fsync(fd.get()) == 0;
    kept = fd.close() && kept;
    // Nothing at the path may have changed shape since it was looked at: a
    // link put there meanwhile is replaced, never followed, by rename.
    kept = kept && ::rename(temporary.constData(), native.constData()) == 0;
    if (!kept) {
        ::unlink(temporary.constData());
        return false;
    }
    return syncFolderOf(path);
}

bool isReplaceable(const QString& path) {
    struct stat info {};
    if (::lstat(nativePath(path).constData(), &info) != 0) return errno == ENOENT;
    return S_ISREG(info.st_mode);
}

bool createFileOnce(const QString& path, const QByteArray& bytes) {
    const QByteArray native = nativePath(path);
    Descriptor fd(
        ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!fd.valid()) return false;
    const bool written = writeAllAt(fd.get(), bytes, 0) && ::fsync(fd.get()) == 0;
    if (!fd.close() || !written) {
        ::unlink(native.constData());
        return false;
    }
    return syncFolderOf(path);
}

}  // namespace results
