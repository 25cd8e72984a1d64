// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/ExportFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>

#include "storage/DurableFile.h"

namespace teacher {

namespace {

constexpr unsigned kOwnerOnly = 0600;

ExportOutcome failure(const QString& path, sheets::WriteFailure failure, int error,
                      sheets::MessageLanguage language) {
    return {false, sheets::describeWriteFailure(path, {failure, error}, language)};
}

// A CSV file is text: unlike a PDF it may well go to a terminal.
ExportOutcome writeToStandardOutput(const QByteArray& bytes, sheets::MessageLanguage language) {
    // A reader that went away is told as a failure rather than ending the program unseen.
    std::signal(SIGPIPE, SIG_IGN);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.constData() + done,
                                  static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            return failure(QStringLiteral("-"), sheets::WriteFailure::CannotWrite,
                           n == 0 ? ENOSPC : errno, language);
        }
        done += n;
    }
    struct stat info {};
    if (::fstat(STDOUT_FILENO, &info) == 0 && S_ISREG(info.st_mode) &&
        ::fsync(STDOUT_FILENO) != 0) {
        return failure(QStringLiteral("-"), sheets::WriteFailure::CannotWrite, errno, language);
    }
    return {true, {}};
}

}  // namespace

ExportOutcome writeExportFile(const QString& path, const QByteArray& bytes,
                              sheets::MessageLanguage language) {
    if (path == QStringLiteral("-")) return writeToStandardOutput(bytes, language);
    using sheets::WriteFailure;
    QString target = path;
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) == 0) {
        if (S_ISLNK(info.st_mode)) {
            // A link to a regular file (the class folder's export, say) is followed, once.
            target = QFileInfo(path).canonicalFilePath();
            if (target.isEmpty() || ::stat(QFile::encodeName(target).constData(), &info) != 0) {
                return failure(path, WriteFailure::NotRegularFile, 0, language);
            }
        }
        if (S_ISDIR(info.st_mode)) return failure(path, WriteFailure::IsFolder, EISDIR, language);
        if (!S_ISREG(info.st_mode)) return failure(path, WriteFailure::NotRegularFile, 0, language);
        if (::access(QFile::encodeName(target).constData(), W_OK) != 0) {
            return failure(path, WriteFailure::CannotReplace, errno, language);
        }
    } else if (errno != ENOENT) {
        return failure(path, WriteFailure::CannotCreate, errno, language);
    }
    errno = 0;
    if (!results::replaceFileContents(target, bytes, nullptr, kOwnerOnly)) {
        return failure(path, WriteFailure::CannotWrite, errno != 0 ? errno : EIO, language);
    }
    return {true, {}};
}

}  // namespace teacher
