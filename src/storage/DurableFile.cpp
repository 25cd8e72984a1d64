// SPDX-License-Identifier: GPL-3.0-or-later

#include "storage/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>

#include "storage/Descriptor.h"
#include "storage/FileWriter.h"

namespace storage {

namespace {

QByteArray nativePath(const QString& path) { return QFile::encodeName(path); }

bool syncFolderOf(const QString& path) {
    return storage::syncFolder(QFileInfo(path).absolutePath());
}

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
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
    result.bytes = readAtMost(fd.get(), limit, &result.tooLong);
    return result;
}

bool isReplaceable(const QString& path) {
    struct stat info {};
    if (::lstat(nativePath(path).constData(), &info) != 0) return errno == ENOENT;
    return S_ISREG(info.st_mode);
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

}  // namespace storage
