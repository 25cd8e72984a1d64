// SPDX-License-Identifier: GPL-3.0-or-later

#include "storage/FileWriter.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "storage/Descriptor.h"
#include "storage/ListLock.h"

namespace storage {

namespace {

using storage::Descriptor;
using storage::writeAll;
using storage::writeAllAt;

WriteOutcome failed(WriteFailure failure, int error = errno) { return {failure, error}; }

QByteArray nativePath(const QString& path) { return QFile::encodeName(path); }

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

bool syncFolderOf(const QByteArray& path) {
    return syncFolder(QFileInfo(QFile::decodeName(path)).absolutePath());
}

// Reads the whole file from its start, up to limit bytes; nothing when it is longer or fails.
std::optional<QByteArray> readUpTo(int fd, qint64 limit) {
    bool tooLong = false;
    std::optional<QByteArray> bytes = readAtMost(fd, limit, &tooLong);
    if (tooLong) return std::nullopt;
    return bytes;
}

// The regular file a path ends in, and what it is.
struct Target {
    QByteArray path;
    bool exists = false;
    struct stat info {};
};

// Why nothing may be written at the path, if anything; else where the bytes go.
std::optional<WriteOutcome> refusal(const QByteArray& native, Links links, Target* target) {
    struct stat seen {};
    target->path = native;
    if (::lstat(native.constData(), &seen) != 0) {
        if (errno != ENOENT) return failed(WriteFailure::CannotCreate);
        return std::nullopt;
    }
    if (S_ISDIR(seen.st_mode)) return failed(WriteFailure::IsFolder, EISDIR);
    if (S_ISLNK(seen.st_mode)) {
        if (links == Links::Refused) return failed(WriteFailure::NotRegularFile, 0);
        char* resolved = ::realpath(native.constData(), nullptr);
        if (resolved == nullptr) return failed(WriteFailure::NotRegularFile);
        target->path = resolved;
        std::free(resolved);
        if (::stat(target->path.constData(), &seen) != 0) {
            return failed(WriteFailure::NotRegularFile);
        }
        if (S_ISDIR(seen.st_mode)) return failed(WriteFailure::IsFolder, EISDIR);
    }
    if (!S_ISREG(seen.st_mode)) return failed(WriteFailure::NotRegularFile, 0);
    // A file the user may not write is not replaced either, though the folder would let a
    // rename do it: a teacher made it read-only, or it is another user's.
    if (::faccessat(AT_FDCWD, target->path.constData(), W_OK, AT_EACCESS) != 0) {
        return failed(WriteFailure::NotWritable);
    }
    target->exists = true;
    target->info = seen;
    return std::nullopt;
}

// Whether the file has extended attributes a copy would lose: an access control list, or
// attributes of the user's. The security label of a system that keeps one is given to a new
// file by the system itself.
bool hasExtendedAttributes(const QByteArray& path) {
    char names[4096];
    const ssize_t size = ::llistxattr(path.constData(), names, sizeof names);
    if (size < 0) return errno == ERANGE;  // more than fit: there are some
    for (ssize_t at = 0; at < size; at += static_cast<ssize_t>(std::strlen(names + at)) + 1) {
        if (std::strcmp(names + at, "security.selinux") != 0) return true;
    }
    return false;
}

// Overwrites a regular file where it is. The old bytes are kept in memory and written back when
// the new ones cannot all be written, so a full disk leaves the file as it was (the old bytes
// fit where they were).
WriteOutcome overwriteInPlace(const QByteArray& native, const QByteArray& bytes,
                              storage::ListLock* lock) {
    Descriptor fd(::open(native.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) return failed(WriteFailure::CannotCreate);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return failed(WriteFailure::CannotRead);
    if (!S_ISREG(info.st_mode)) return failed(WriteFailure::NotRegularFile, 0);
    constexpr qint64 kMaxOldBytes = 1 << 20;
    errno = 0;
    const auto old = readUpTo(fd.get(), kMaxOldBytes);
    // What could not be kept could not be put back on failure.
    if (!old) return failed(WriteFailure::CannotReplace, errno != 0 ? errno : EFBIG);
    // A write that does not shrink the file is one step; one that does is two (write, cut), and
    // a kill between them would leave the old tail: the lock file notes the new bytes, and
    // whoever breaks a killed save's lock finishes its write.
    if (lock) lock->notePendingWrite(bytes);
    WriteFailure failure = WriteFailure::None;
    errno = 0;
    if (!writeAllAt(fd.get(), bytes, 0)) {
        failure = WriteFailure::CannotWrite;
    } else if (bytes.size() < old->size() &&
               ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0) {
        failure = WriteFailure::CannotWrite;
    } else if (::fsync(fd.get()) != 0) {
        failure = WriteFailure::CannotSync;
    }
    if (failure != WriteFailure::None) {
        const int error = errno != 0 ? errno : EIO;
        writeAllAt(fd.get(), *old, 0);
        ::ftruncate(fd.get(), static_cast<off_t>(old->size()));
        ::fsync(fd.get());
        return failed(failure, error);
    }
    if (!fd.close()) return failed(WriteFailure::CannotClose);
    return {};
}

// Writes the bytes to a new temporary file beside the target, renamed over it.
WriteOutcome replaceByRename(const Target& target, const QByteArray& bytes,
                             const Replacement& how) {
    QByteArray temporary = target.path + ".XXXXXX";
    Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd.valid()) {
        // A folder the user may not create files in, holding a file the user may write: the
        // file itself can still be overwritten.
        if (target.exists && (errno == EACCES || errno == EPERM)) {
            return overwriteInPlace(target.path, bytes, how.lock);
        }
        return failed(WriteFailure::CannotCreate);
    }
    const auto abandon = [&](WriteFailure failure) {
        const int error = errno;
        fd.close();
        ::unlink(temporary.constData());
        return failed(failure, error);
    };
    if (target.exists) {
        // The replacement must belong to the same owner and group, with the same permissions,
        // or the users who share the file lose it. A user who cannot give it the owner's name
        // writes in place instead.
        if (::fchown(fd.get(), target.info.st_uid, target.info.st_gid) != 0) {
            fd.close();
            ::unlink(temporary.constData());
            return overwriteInPlace(target.path, bytes, how.lock);
        }
    }
    const unsigned mode = target.exists ? target.info.st_mode : (0666 & ~currentUmask());
    if (::fchmod(fd.get(), how.permissions.value_or(mode) & 07777) != 0) {
        return abandon(WriteFailure::CannotWrite);
    }
    if (!writeAll(fd.get(), bytes)) return abandon(WriteFailure::CannotWrite);
    if (::fsync(fd.get()) != 0) return abandon(WriteFailure::CannotSync);
    if (!fd.close()) {
        const int error = errno;
        ::unlink(temporary.constData());
        return failed(WriteFailure::CannotClose, error);
    }
    // Nothing at the path may have changed shape since it was looked at: a link put there
    // meanwhile is replaced, never followed, by rename.
    if (::rename(temporary.constData(), target.path.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return failed(WriteFailure::CannotReplace, error);
    }
    if (!syncFolderOf(target.path)) return failed(WriteFailure::CannotSyncFolder);
    return {};
}

// Whether the file's last byte ends a line; a file that cannot be read is taken not to, so a row
// is never glued to one cut short (at worst an empty line comes between two rows).
bool endsWithLineBreak(int fd, off_t size) {
    char last = '\n';
    return size == 0 || (::pread(fd, &last, 1, size - 1) == 1 && last == '\n');
}

// Opens a file of rows for appending: an existing regular file as it is, or a new one. A link,
// a FIFO or anything else at the path is not opened (and a FIFO never blocks). The file is
// opened for reading too, so that its last byte can be looked at; a file that may be written but
// not read is appended to all the same.
Descriptor openForAppending(const QByteArray& path, mode_t mode, bool& created) {
    const int flags = O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    Descriptor fd(::open(path.constData(), flags | O_RDWR | O_CREAT | O_EXCL, mode));
    created = fd.valid();
    if (created) {
        ::fchmod(fd.get(), mode);
        return fd;
    }
    if (errno != EEXIST) return fd;
    Descriptor readable(::open(path.constData(), flags | O_RDWR));
    if (readable.valid() || errno != EACCES) return readable;
    return Descriptor(::open(path.constData(), flags | O_WRONLY));
}

QString reasonOf(const WriteOutcome& outcome, domain::MessageLanguage language) {
    const bool ja = language == domain::MessageLanguage::Japanese;
    switch (outcome.failure) {
        case WriteFailure::None:
            return {};
        case WriteFailure::IsFolder:
            return ja ? QStringLiteral("フォルダです") : QStringLiteral("it is a folder");
        case WriteFailure::NotRegularFile:
            return ja ? QStringLiteral(
                            "ふつうのファイルではありません（デバイス、パイプ、"
                            "行き先のないリンクなど）")
                      : QStringLiteral(
                            "it is not a regular file (a device, a pipe, or a link "
                            "to none)");
        case WriteFailure::IsTerminal:
            return ja ? QStringLiteral("標準出力が端末です（パイプかファイルにしてください）")
                      : QStringLiteral("standard output is a terminal (use a pipe or a file)");
        default:
            break;
    }
    if (ja) {
        switch (outcome.error) {
            case ENOSPC:
            case EDQUOT:
                return QStringLiteral("ディスクがいっぱいです");
            case EACCES:
            case EPERM:
                return QStringLiteral("書きこむ権限がありません");
            case ENOENT:
            case ENOTDIR:
                return QStringLiteral("そのフォルダがありません");
            case EROFS:
                return QStringLiteral("読みだし専用の場所です");
            case EPIPE:
                return QStringLiteral("読み手がいなくなりました");
            default:
                break;
        }
    }
    return QString::fromLocal8Bit(std::strerror(outcome.error));
}

}  // namespace

WriteOutcome replaceFile(const QString& path, const QByteArray& bytes, const Replacement& how) {
    Target target;
    if (const auto refused = refusal(nativePath(path), how.links, &target)) return *refused;
    // What a new file would not carry over (access lists, other attributes, further names of the
    // same file) stays when the file is written where it is.
    if (target.exists && (target.info.st_nlink > 1 || hasExtendedAttributes(target.path))) {
        return overwriteInPlace(target.path, bytes, how.lock);
    }
    return replaceByRename(target, bytes, how);
}

WriteOutcome appendRow(const QString& path, const QByteArray& row, const RowFile& file) {
    bool created = false;
    Descriptor fd = openForAppending(nativePath(path), file.newFileMode, created);
    if (!fd.valid()) return failed(WriteFailure::CannotCreate);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return failed(WriteFailure::NotRegularFile, 0);
    }
    // Two writers of one file at once (the same pupil on two machines): one row after the
    // other, never interleaved.
    while (::flock(fd.get(), LOCK_EX) != 0 && errno == EINTR) {
    }
    if (::fstat(fd.get(), &info) != 0) return failed(WriteFailure::CannotRead);
    const off_t sizeBefore = info.st_size;
    QByteArray bytes;
    if (sizeBefore == 0) bytes += file.header;
    // A row cut short by a power cut stays a damaged line of its own.
    if (!endsWithLineBreak(fd.get(), sizeBefore)) bytes += file.lineBreak;
    bytes += row;
    if (!writeAll(fd.get(), bytes)) {
        const int error = errno;
        // No half row is left behind to be mistaken for a whole one.
        [[maybe_unused]] const int ignored = ::ftruncate(fd.get(), sizeBefore);
        return failed(WriteFailure::CannotWrite, error);
    }
    if (::fdatasync(fd.get()) != 0) return failed(WriteFailure::CannotSync);
    if (created && !syncFolderOf(nativePath(path))) return failed(WriteFailure::CannotSyncFolder);
    if (!fd.close()) return failed(WriteFailure::CannotClose);
    return {};
}

WriteOutcome writeToStandardOutput(const QByteArray& bytes, Terminal terminal) {
    if (terminal == Terminal::Refused && ::isatty(STDOUT_FILENO)) {
        return failed(WriteFailure::IsTerminal, 0);
    }
    // A reader that went away is told as a failure rather than ending the program unseen.
    std::signal(SIGPIPE, SIG_IGN);
    if (!writeAll(STDOUT_FILENO, bytes)) return failed(WriteFailure::CannotWrite);
    struct stat info {};
    if (::fstat(STDOUT_FILENO, &info) == 0 && S_ISREG(info.st_mode) &&
        ::fsync(STDOUT_FILENO) != 0) {
        return failed(WriteFailure::CannotSync);
    }
    return {};
}

bool syncFolder(const QString& folder) {
    Descriptor dir(::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.valid() && ::fsync(dir.get()) == 0 && dir.close();
}

bool somethingIsAt(const QString& path) {
    struct stat info {};
    return ::lstat(nativePath(path).constData(), &info) == 0;
}

QString describeWriteFailure(const QString& path, const WriteOutcome& outcome,
                             domain::MessageLanguage language) {
    using domain::inLanguage;
    const QString shown =
        path == QStringLiteral("-")
            ? inLanguage(language, QStringLiteral("standard output"), QStringLiteral("標準出力"))
            : path;
    return inLanguage(language, QStringLiteral("cannot write %1: %2"),
                      QStringLiteral("%1 に書きこめません: %2"))
        .arg(shown, reasonOf(outcome, language));
}

}  // namespace storage
