// SPDX-License-Identifier: GPL-3.0-or-later

#include "storage/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>

#include "storage/Descriptor.h"
#include "storage/ListLock.h"

namespace results {

namespace {

QByteArray nativePath(const QString& path) { return QFile::encodeName(path); }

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
bool overwriteInPlace(const QString& path, const QByteArray& bytes, ListLock* lock) {
    const QByteArray native = nativePath(path);
    Descriptor fd(::open(native.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    constexpr qint64 kMaxOldBytes = 1 << 20;
    bool tooLong = false;
    const auto old = readAll(fd.get(), kMaxOldBytes, &tooLong);
    if (!old || tooLong) return false;  // could not be put back on failure
    // A write that does not shrink the file is one step; one that does is
    // two (write, cut), and a kill between them would leave the old tail:
    // the lock file notes the new bytes, and whoever breaks a killed save's
    // lock finishes its write.
    if (lock) lock->notePendingWrite(bytes);
    const bool written = writeAllAt(fd.get(), bytes, 0) &&
                         (bytes.size() >= old->size() ||
                          ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) == 0) &&
                         ::fsync(fd.get()) == 0;
    if (!written) {
        writeAllAt(fd.get(), *old, 0);
        ::ftruncate(fd.get(), static_cast<off_t>(old->size()));
        ::fsync(fd.get());
        return false;
    }
    return fd.close();
}

// Whether the file has extended attributes a copy would lose: an access
// control list, or attributes of the user's. The security label of a system
// that keeps one is given to a new file by the system itself.
bool hasExtendedAttributes(const QByteArray& path) {
    char names[4096];
    const ssize_t size = ::llistxattr(path.constData(), names, sizeof names);
    if (size < 0) return errno == ERANGE;  // more than fit: there are some
    for (ssize_t at = 0; at < size; at += static_cast<ssize_t>(std::strlen(names + at)) + 1) {
        if (std::strcmp(names + at, "security.selinux") != 0) return true;
    }
    return false;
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

bool replaceFileContents(const QString& path, const QByteArray& bytes, ListLock* lock,
                         std::optional<unsigned> permissions) {
    const QByteArray native = nativePath(path);
    struct stat old {};
    const bool exists = ::lstat(native.constData(), &old) == 0;
    if (!exists && errno != ENOENT) return false;
    if (exists && !S_ISREG(old.st_mode)) return false;  // a link, FIFO, device or folder
    // A file the user may not write is not replaced either, though the
    // folder would let a rename do it: a teacher made it read-only.
    if (exists && ::faccessat(AT_FDCWD, native.constData(), W_OK, AT_EACCESS) != 0) return false;
    // What a new file would not carry over (access lists, other attributes,
    // further names of the same file) stays when the file is written where
    // it is.
    if (exists && (old.st_nlink > 1 || hasExtendedAttributes(native)))
        return overwriteInPlace(path, bytes, lock);

    QByteArray temporary = native + ".XXXXXX";
    Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd.valid()) {
        // A folder the user may not create files in, holding a file the user
        // may write: the file itself can still be overwritten.
        if (exists && (errno == EACCES || errno == EPERM))
            return overwriteInPlace(path, bytes, lock);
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
            return overwriteInPlace(path, bytes, lock);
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

namespace {

// Opens a regular file for reading without blocking or following a link.
int openRegular(const QByteArray& native, struct stat* info) {
    Descriptor fd(::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid() || ::fstat(fd.get(), info) != 0 || !S_ISREG(info->st_mode)) return -1;
    const int raw = fd.get();
    return ::dup(raw);  // fd closes its own copy
}

}  // namespace

bool copyWholeFile(const QString& from, const QString& to) {
    struct stat info {};
    Descriptor source(openRegular(nativePath(from), &info));
    if (!source.valid()) return false;
    const QByteArray target = nativePath(to);
    Descriptor fd(::open(target.constData(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
    if (!fd.valid()) return false;
    // The copy is for the same readers as the list: its group and mode.
    (void)::fchown(fd.get(), static_cast<uid_t>(-1), info.st_gid);
    bool copied = ::fchmod(fd.get(), info.st_mode & 0666) == 0;
    char chunk[65536];
    off_t at = 0;
    while (copied) {
        const ssize_t n = ::read(source.get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            copied = n == 0;
            break;
        }
        copied = writeAllAt(fd.get(), QByteArray::fromRawData(chunk, n), at);
        at += n;
    }
    copied = copied && ::fsync(fd.get()) == 0;
    if (!fd.close() || !copied) {
        ::unlink(target.constData());
        return false;
    }
    return syncFolderOf(to);
}

bool sameFileBytes(const QString& a, const QString& b) {
    struct stat infoA {
    }, infoB{};
    Descriptor fdA(openRegular(nativePath(a), &infoA));
    Descriptor fdB(openRegular(nativePath(b), &infoB));
    if (!fdA.valid() || !fdB.valid() || infoA.st_size != infoB.st_size) return false;
    // Reads one chunk whole (short only at the end of the file).
    const auto fill = [](int fd, QByteArray& chunk) {
        qsizetype done = 0;
        while (done < chunk.size()) {
            const ssize_t n =
                ::read(fd, chunk.data() + done, static_cast<size_t>(chunk.size() - done));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return false;
            if (n == 0) break;
            done += n;
        }
        chunk.truncate(done);
        return true;
    };
    for (;;) {
        QByteArray chunkA(65536, Qt::Uninitialized), chunkB(65536, Qt::Uninitialized);
        if (!fill(fdA.get(), chunkA) || !fill(fdB.get(), chunkB) || chunkA != chunkB) return false;
        if (chunkA.size() < 65536) return true;
    }
}

namespace {

enum class Placing { Placed, Taken, Failed };

// Moves a new file into place unless an entry is already there, which is
// never replaced: a list another program saved meanwhile stays as it is.
Placing placeWithoutReplacing(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) {
        return Placing::Placed;
    }
    if (errno == EEXIST) return Placing::Taken;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return Placing::Failed;
    // A file system that cannot rename without replacing: a hard link is as safe.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return Placing::Placed;
    }
    return errno == EEXIST ? Placing::Taken : Placing::Failed;
}

}  // namespace

QList<bool> createFilesOnce(const QList<NewFile>& files) {
    QList<QByteArray> temporaries;
    std::deque<Descriptor> descriptors;  // Descriptor cannot move: a deque never moves them
    QList<bool> done(files.size(), false);
    const mode_t mode = 0666 & ~currentUmask();
    int anyWritten = -1;
    for (qsizetype i = 0; i < files.size(); ++i) {
        QByteArray& temporary = temporaries.emplace_back(nativePath(files[i].path) + ".XXXXXX");
        Descriptor& fd = descriptors.emplace_back(::mkostemp(temporary.data(), O_CLOEXEC));
        if (!fd.valid()) continue;
        if (::fchmod(fd.get(), mode) != 0 || !writeAllAt(fd.get(), files[i].bytes, 0)) {
            fd.close();
            ::unlink(temporary.constData());
            continue;
        }
        anyWritten = fd.get();
    }
    // One sync of the file system puts every new file's bytes on disk at the
    // price of one: a sync per file costs a disk flush each. Only where that
    // cannot be done is each file synced on its own.
    const bool allSynced = anyWritten >= 0 && ::syncfs(anyWritten) == 0;
    const QString* placedOne = nullptr;
    for (qsizetype i = 0; i < files.size(); ++i) {
        Descriptor& fd = descriptors[static_cast<std::size_t>(i)];
        const QByteArray& temporary = temporaries[i];
        if (!fd.valid()) continue;
        const bool synced = allSynced || ::fsync(fd.get()) == 0;
        if (!fd.close() || !synced) {
            ::unlink(temporary.constData());
            continue;
        }
        const Placing placing = placeWithoutReplacing(temporary, nativePath(files[i].path));
        if (placing != Placing::Placed) ::unlink(temporary.constData());
        done[i] = placing != Placing::Failed;
        if (placing == Placing::Placed) placedOne = &files[i].path;
    }
    // One sync of the folder makes every name that was placed last.
    if (placedOne != nullptr && !syncFolderOf(*placedOne)) done.fill(false);
    return done;
}

}  // namespace results
