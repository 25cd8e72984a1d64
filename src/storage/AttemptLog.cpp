// SPDX-License-Identifier: GPL-3.0-or-later

#include "storage/AttemptLog.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <vector>

#include "storage/DurableFile.h"
#include "storage/FileWriter.h"

namespace storage {

namespace {

// Record files live in this subfolder of the data folder, one per login.
constexpr char kRecordsFolderName[] = "records";
constexpr char kRecordSuffix[] = ".csv";
// A record larger than this is no record of tests (a pupil's year is about a megabyte).
constexpr qint64 kLargestRecord = qint64(1) << 30;

// Paths go to the POSIX calls in the file-system encoding Qt uses for the same name.
QByteArray nativePath(const QString& path) { return QFile::encodeName(path); }

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Builds a not-recorded outcome of one line: the step, the path with the platform's separators,
// and the system's message for the errno value.
RecordOutcome failure(const QString& what, const QString& path, int error) {
    return {
        false,
        QStringLiteral("%1 %2: %3").arg(what, QDir::toNativeSeparators(path), systemError(error))};
}

// A data folder that its group may write is shared by a class: the records are then readable by
// the group too (the teacher), and new files in the folder take its group.
bool sharedWithGroup(const QString& dataFolder) {
    struct stat info {};
    // The mode is read at each append, so a folder made group-writable later shares the files made
    // after that.
    return ::stat(nativePath(dataFolder).constData(), &info) == 0 && (info.st_mode & S_IWGRP);
}

// The first byte may not be '.', so no name becomes a hidden file, "." or "..".
bool isSafeByte(char c, bool first) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || (c == '.' && !first);
}

// -1 for any character that is not a hexadecimal digit, upper or lower case.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The login a record file name stands for; nothing for a name this program would not write.
std::optional<QString> loginOfFileName(const QString& fileName) {
    if (!fileName.endsWith(QLatin1String(kRecordSuffix))) return std::nullopt;
    // Characters outside Latin-1 turn into '?' here, and the round trip below then rejects the
    // name.
    const QByteArray encoded = fileName.chopped(int(std::strlen(kRecordSuffix))).toLatin1();
    QByteArray login;
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            login += encoded[i];
            continue;
        }
        // A '%' needs two more characters; "ab%4" ends too early and is no record name.
        if (i + 2 >= encoded.size()) return std::nullopt;
        const int high = hexValue(encoded[i + 1]);
        const int low = hexValue(encoded[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        login += char(high * 16 + low);
        i += 2;
    }
    // Decoding then encoding again must give the same name, so only the spelling recordFileName
    // writes is accepted: "%2Ex.csv" reads as ".x", but "%2ex.csv", "%61.csv" (an 'a' that would
    // be kept as it is) and ".csv" (an empty login) are skipped.
    if (login.isEmpty() || recordFileName(QString::fromUtf8(login)) != fileName) {
        return std::nullopt;
    }
    return QString::fromUtf8(login);
}

// Makes the records folder when it is missing, only for its owner or the class's group.
bool prepareFolder(const QString& folder, bool shared) {
    const QByteArray path = nativePath(folder);
    // Mode 02770 also sets the group id bit, which the shared case needs for new files to take the
    // folder's group.
    if (::mkdir(path.constData(), shared ? 02770 : 0700) == 0) {
        // The permissions asked for, whatever the user's umask takes away from new folders.
        ::chmod(path.constData(), shared ? 02770 : 0700);
        // Syncs the parent so the new folder's entry survives a power cut.
        storage::syncFolder(QFileInfo(folder).absolutePath());
        return true;
    }
    struct stat info {};
    // errno is read before stat, which could change it; an existing entry counts only when stat
    // finds a folder there.
    return errno == EEXIST && ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The step of appending a row that failed, in the words of the record.
QString whatFailed(storage::WriteFailure failure) {
    // Open failures and any failure not listed fall to the default wording.
    switch (failure) {
        case storage::WriteFailure::CannotRead:
            return QStringLiteral("cannot read the record");
        case storage::WriteFailure::CannotWrite:
            return QStringLiteral("cannot write the record");
        case storage::WriteFailure::CannotSync:
            return QStringLiteral("cannot sync the record");
        case storage::WriteFailure::CannotClose:
            return QStringLiteral("cannot close the record");
        default:
            return QStringLiteral("cannot open the record");
    }
}

}  // namespace

QString recordsFolder(const QString& dataFolder) {
    return QDir(dataFolder).filePath(QLatin1String(kRecordsFolderName));
}

QString recordFileName(const QString& login) {
    QByteArray name;
    const QByteArray bytes = login.toUtf8();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Each byte is kept or escaped on its own, so a multibyte character is escaped byte by
        // byte: "é" (UTF-8 C3 A9) becomes "%C3%A9", and a space "%20".
        if (isSafeByte(bytes[i], i == 0)) {
            name += bytes[i];
        } else {
            // Two upper-case hexadecimal digits, padded: byte 0x0A gives "%0A", the only spelling
            // loginOfFileName accepts back.
            name += '%' + QByteArray::number(static_cast<unsigned char>(bytes[i]), 16)
                              .rightJustified(2, '0')
                              .toUpper();
        }
    }
    return QString::fromLatin1(name) + QLatin1String(kRecordSuffix);
}

QString currentLogin() {
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    // The effective user's entry in the user database; an empty name counts as none found.
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name && *found->pw_name) {
        return QString::fromLocal8Bit(found->pw_name);
    }
    // USER is tried before LOGNAME; the first that is set and not empty wins.
    for (const char* variable : {"USER", "LOGNAME"}) {
        const QByteArray value = qgetenv(variable);
        if (!value.isEmpty()) return QString::fromLocal8Bit(value);
    }
    return QStringLiteral("unknown");
}

AttemptLog::AttemptLog(QString dataFolder) : folder_(std::move(dataFolder)) {}

QString AttemptLog::fileOf(const QString& login) const {
    return QDir(recordsFolder(folder_)).filePath(recordFileName(login));
}

RecordOutcome AttemptLog::record(const domain::Attempt& attempt) const {
    return append(attempt.pupil, storage::attemptLine(attempt));
}

RecordOutcome AttemptLog::recordName(const domain::Attempt& attempt) const {
    return append(attempt.pupil, storage::nameLine(attempt));
}

RecordOutcome AttemptLog::append(const QString& login, const QByteArray& row) const {
    // With no data folder nothing is written and no folder is made.
    if (folder_.isEmpty()) return {false, QStringLiteral("no folder for the records")};
    const bool shared = sharedWithGroup(folder_);
    const QString folder = recordsFolder(folder_);
    // The errno left by mkdir or stat in prepareFolder gives the reason.
    if (!prepareFolder(folder, shared)) {
        return failure(QStringLiteral("cannot make the folder of the records"), folder, errno);
    }
    const QString path = fileOf(login);
    const storage::WriteOutcome outcome = storage::appendRow(
        path, row, {storage::recordFileHeader(), "\r\n", shared ? 0660u : 0600u});
    switch (outcome.failure) {
        case storage::WriteFailure::None:
            return {true, {}};
        // A folder or other non-regular entry at the record's path is reported and not touched.
        case storage::WriteFailure::IsFolder:
        case storage::WriteFailure::NotRegularFile:
            return {false, QStringLiteral("not a plain file, left alone: %1")
                               .arg(QDir::toNativeSeparators(path))};
        case storage::WriteFailure::CannotSyncFolder:
            return failure(QStringLiteral("cannot sync the folder of the records"), folder,
                           outcome.error);
        default:
            return failure(whatFailed(outcome.failure), path, outcome.error);
    }
}

AttemptLog::Reading AttemptLog::readPupil(const QString& login) const {
    Reading reading;
    const QString path = fileOf(login);
    const storage::FileBytes file = storage::readRegularFile(path, kLargestRecord);
    // A pupil with no record file yet reads as an empty record with no problem.
    if (file.missing) return reading;
    // A file that cannot be read, is no regular file, or is larger than kLargestRecord (1 GiB)
    // gives one problem line and no tests.
    if (!file.bytes || file.tooLong) {
        reading.problems
            << QStringLiteral("cannot read the record %1").arg(QDir::toNativeSeparators(path));
        return reading;
    }
    storage::readRecordFile(*file.bytes, reading.record);
    return reading;
}

QStringList AttemptLog::pupils() const {
    QStringList logins;
    const QDir folder(recordsFolder(folder_));
    // Hidden names are listed too, links are left out; only names that decode to a login are kept,
    // in name order.
    const QStringList names = folder.entryList(
        {QStringLiteral("*.csv")}, QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        if (const auto login = loginOfFileName(name)) logins << *login;
    }
    return logins;
}

AttemptLog::Reading AttemptLog::readAll() const {
    // Pupils are read in the order pupils() gives, so the tests come grouped by pupil.
    Reading all;
    for (const QString& login : pupils()) {
        Reading one = readPupil(login);
        all.problems << one.problems;
        // Damaged line counts add up across the files.
        all.record.damagedLines += one.record.damagedLines;
        // The first pupil's tests are moved in whole; later ones are appended by moving each
        // element.
        if (all.record.attempts.empty()) {
            all.record.attempts = std::move(one.record.attempts);
        } else {
            all.record.attempts.insert(all.record.attempts.end(),
                                       std::make_move_iterator(one.record.attempts.begin()),
                                       std::make_move_iterator(one.record.attempts.end()));
        }
    }
    return all;
}

RecordOutcome AttemptLog::erasePupil(const QString& login) const {
    const QString path = fileOf(login);
    const QByteArray native = nativePath(path);
    struct stat info {};
    // lstat does not follow a link, so a link or other non-regular entry at the path is refused
    // below and left in place; a missing file fails with the system's message.
    if (::lstat(native.constData(), &info) != 0) {
        return failure(QStringLiteral("no record to erase"), path, errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return {
            false,
            QStringLiteral("not a plain file, left alone: %1").arg(QDir::toNativeSeparators(path))};
    }
    if (::unlink(native.constData()) != 0) {
        return failure(QStringLiteral("cannot erase the record"), path, errno);
    }
    // Syncs the folder so the removal lasts through a power cut.
    if (!storage::syncFolder(recordsFolder(folder_))) {
        return failure(QStringLiteral("cannot sync the folder of the records"),
                       recordsFolder(folder_), errno);
    }
    return {true, {}};
}

}  // namespace storage
