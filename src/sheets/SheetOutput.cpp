// SPDX-License-Identifier: GPL-3.0-or-later

#include "sheets/SheetOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "storage/Descriptor.h"

namespace sheets {

namespace {

using results::Descriptor;
using results::writeAll;

// errno is read as a default argument at the call, so callers use this right after the failing
// system call, before anything else can change errno.
WriteOutcome failed(WriteFailure failure, int error = errno) { return {failure, error}; }

mode_t currentUmask() {
    // The mask can only be read by setting it, so the old value is put back straight away.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The file a path ends in: the path itself, or where its links lead. Nothing when a link
// leads nowhere, or to something that is no regular file.
struct Target {
    QByteArray path;
    bool exists = false;
    struct stat info {};
};

// Returns the failure, or nothing with target filled in. An absent path is kept as it is with
// exists false, and a link is replaced by its resolved real path.
std::optional<WriteOutcome> refusal(const QByteArray& native, Target* target) {
    struct stat seen {};
    if (::lstat(native.constData(), &seen) != 0) {
        // Only a missing path may be created. Any other lstat error, such as EACCES on a parent
        // folder, becomes CannotCreate with that errno.
        if (errno != ENOENT) return failed(WriteFailure::CannotCreate);
        target->path = native;
        return std::nullopt;
    }
    if (S_ISDIR(seen.st_mode)) return failed(WriteFailure::IsFolder, EISDIR);
    if (S_ISLNK(seen.st_mode)) {
        // A teacher's link to the class folder's file is followed; a link to a device or to
        // nothing is not.
        char* resolved = ::realpath(native.constData(), nullptr);
        if (resolved == nullptr) return failed(WriteFailure::NotRegularFile);
        target->path = resolved;
        std::free(resolved);
        // The mode, owner and group seen here belong to the file the link leads to, and the
        // replacement later copies them.
        if (::stat(target->path.constData(), &seen) != 0) {
            return failed(WriteFailure::NotRegularFile);
        }
        if (S_ISDIR(seen.st_mode)) return failed(WriteFailure::IsFolder, EISDIR);
    } else {
        target->path = native;
    }
    if (!S_ISREG(seen.st_mode)) return failed(WriteFailure::NotRegularFile, 0);
    target->exists = true;
    target->info = seen;
    return std::nullopt;
}

bool syncFolderOf(const QByteArray& path) {
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath());
    // A file's rename becomes lasting only once its folder is synced, and a failed close of the
    // folder counts as a failure too.
    Descriptor dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.valid() && ::fsync(dir.get()) == 0 && dir.close();
}

QString reasonOf(const WriteOutcome& outcome, MessageLanguage language) {
    const bool ja = language == MessageLanguage::Japanese;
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
        case WriteFailure::CannotCreate:
        case WriteFailure::CannotWrite:
        case WriteFailure::CannotReplace:
            break;
    }
    // The create, write and replace failures are explained by their errno. In Japanese, common
    // values get fixed texts; any other value, and every English message, falls back to strerror.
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

MessageLanguage systemMessageLanguage() {
    return QLocale::system().language() == QLocale::Japanese ? MessageLanguage::Japanese
                                                             : MessageLanguage::English;
}

QString inLanguage(MessageLanguage language, const QString& english, const QString& japanese) {
    return language == MessageLanguage::Japanese ? japanese : english;
}

WriteOutcome writeFileWhole(const QString& path, const QByteArray& bytes) {
    Target target;
    if (const auto refused = refusal(QFile::encodeName(path), &target)) return *refused;

    // The temporary file sits beside the resolved target, so the rename stays within one
    // filesystem. mkostemp replaces the six X's in place with random characters.
    QByteArray temporary = target.path + ".XXXXXX";
    Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd.valid()) return failed(WriteFailure::CannotCreate);
    // errno is saved before close and unlink can change it, so the failure reports the call that
    // actually failed.
    auto abandon = [&](WriteFailure failure) {
        const int error = errno;
        fd.close();
        ::unlink(temporary.constData());
        return failed(failure, error);
    };
    if (target.exists) {
        // Best effort: the replacement keeps the owner where the user may give it.
        [[maybe_unused]] const int ignored =
            ::fchown(fd.get(), target.info.st_uid, target.info.st_gid);
    }
    // Example: an existing file of mode 0640 keeps 0640, and a new file under umask 022 gets 0644.
    // Without this step the file would keep the 0600 that mkostemp creates.
    const mode_t mode = target.exists ? (target.info.st_mode & 07777) : (0666 & ~currentUmask());
    if (::fchmod(fd.get(), mode) != 0) return abandon(WriteFailure::CannotWrite);
    if (!writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) {
        return abandon(WriteFailure::CannotWrite);
    }
    // A failed close leaves fd closed, so abandon is not used here; errno is saved and the
    // temporary file removed directly.
    if (!fd.close()) {
        const int error = errno;
        ::unlink(temporary.constData());
        return failed(WriteFailure::CannotWrite, error);
    }
    // rename replaces the target in one step, so a reader sees either the old file or the new one
    // whole.
    if (::rename(temporary.constData(), target.path.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return failed(WriteFailure::CannotReplace, error);
    }
    // The new file is already in place at this point, but a failed folder sync is still reported,
    // with the errno of the failing open or fsync.
    if (!syncFolderOf(target.path)) return failed(WriteFailure::CannotReplace);
    return {};
}

WriteOutcome writeToStandardOutput(const QByteArray& bytes) {
    if (::isatty(STDOUT_FILENO)) return failed(WriteFailure::IsTerminal, 0);
    // A reader that went away is told as a failure rather than ending the program unseen.
    std::signal(SIGPIPE, SIG_IGN);
    if (!writeAll(STDOUT_FILENO, bytes)) return failed(WriteFailure::CannotWrite);
    struct stat info {};
    // Only a regular file is synced; a pipe or socket cannot be synced and is not treated as
    // failing.
    if (::fstat(STDOUT_FILENO, &info) == 0 && S_ISREG(info.st_mode) &&
        ::fsync(STDOUT_FILENO) != 0) {
        return failed(WriteFailure::CannotWrite);
    }
    return {};
}

QString describeWriteFailure(const QString& path, const WriteOutcome& outcome,
                             MessageLanguage language) {
    // "-" is the path that stands for standard output.
    const QString shown =
        path == QStringLiteral("-")
            ? inLanguage(language, QStringLiteral("standard output"), QStringLiteral("標準出力"))
            : path;
    return inLanguage(language, QStringLiteral("cannot write %1: %2"),
                      QStringLiteral("%1 に書きこめません: %2"))
        .arg(shown, reasonOf(outcome, language));
}

bool somethingIsAt(const QString& path) {
    struct stat info {};
    // lstat does not follow links, so a link that leads nowhere still counts.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

}  // namespace sheets
