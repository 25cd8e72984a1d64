// SPDX-License-Identifier: GPL-3.0-or-later

#include "storage/FileLocations.h"

#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>
#include <vector>

namespace storage {

namespace {

const QString kListsSubfolder = QStringLiteral("kei2");

// A folder counts as holding the program's own files when either pas2t or se2t is a folder in it;
// one of the two is enough.
bool holdsOwnFiles(const QDir& folder) {
    return QFileInfo(folder.filePath(QStringLiteral("pas2t"))).isDir() ||
           QFileInfo(folder.filePath(QStringLiteral("se2t"))).isDir();
}

// The bytes as UTF-8 text; nothing when they are not UTF-8 or hold a NUL.
std::optional<QString> decoded(const QByteArray& bytes) {
    // Stateless, so each call decodes its bytes afresh and an incomplete sequence at the end sets
    // hasError rather than being held over.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    // The NUL test is on the raw bytes because UTF-8 decodes a NUL without error, yet it cannot
    // stand in a path.
    if (decoder.hasError() || bytes.contains('\0')) return std::nullopt;
    return text;
}

// Empty, relative, non-UTF-8 or NUL-holding values all give nothing, so callers fall back to the
// next source; "/home/a//x/" comes back as "/home/a/x".
std::optional<QString> absoluteFolder(const QByteArray& bytes) {
    const auto text = decoded(bytes);
    if (!text || text->isEmpty() || !QDir::isAbsolutePath(*text)) return std::nullopt;
    return QDir::cleanPath(*text);
}

QByteArray databaseHome() {
    // If the user's entry does not fit in 16 KiB, getpwuid_r fails with ERANGE and an empty array
    // is returned, which absoluteFolder then rejects.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A uid with no entry returns zero with found left null, so found is checked apart from the
    // return value.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir) {
        return {};
    }
    return QByteArray(found->pw_dir);
}

}  // namespace

// With XDG_DATA_HOME "data" (relative) and HOME "/home/a" the result is
// "/home/a/.local/share/poratta-keisan"; with XDG_DATA_HOME "/srv/d" it is "/srv/d/poratta-keisan"
// and neither home is looked at.
std::optional<QString> userDataFolder(const QByteArray& xdgDataHome, const QByteArray& home,
                                      const QByteArray& homeFromDatabase) {
    const QString program = QStringLiteral("poratta-keisan");
    if (const auto dataHome = absoluteFolder(xdgDataHome)) return QDir(*dataHome).filePath(program);
    auto homeFolder = absoluteFolder(home);
    if (!homeFolder) homeFolder = absoluteFolder(homeFromDatabase);
    if (!homeFolder) return std::nullopt;
    return QDir(*homeFolder).filePath(QStringLiteral(".local/share/") + program);
}

std::optional<QString> userDataFolder() {
    // The user database is read even when XDG_DATA_HOME decides, since every argument is evaluated
    // before the call.
    return userDataFolder(qgetenv("XDG_DATA_HOME"), qgetenv("HOME"), databaseHome());
}

ChosenFolder chosenListsFolder(const QByteArray& variable) {
    // Unset and set-but-empty both give an empty folder with no problem, which callers read as
    // nothing chosen.
    if (variable.isEmpty()) return {};
    // The name is kept as given, neither cleaned nor required to be absolute.
    if (const auto folder = decoded(variable)) return {*folder, QString()};
    return {QString(), QStringLiteral("poratta-keisan: %1 names a folder whose name is not UTF-8 "
                                      "text; it cannot be used for the lists")
                           .arg(QLatin1String(kListsFolderVariable))};
}

ChosenFolder chosenListsFolder() { return chosenListsFolder(qgetenv(kListsFolderVariable)); }

namespace {

constexpr char kDataFolderKey[] = "dataFolder";

QSettings programSettings() {
    // Named by the program, not by each program's desktop id, so the pupil's program and the
    // teacher's read the same file.
    return QSettings(QSettings::NativeFormat, QSettings::UserScope,
                     QStringLiteral("poratta-keisan"), QStringLiteral("poratta-keisan"));
}

}  // namespace

QString savedDataFolder() { return programSettings().value(kDataFolderKey).toString(); }

// An empty folder removes the key, so savedDataFolder then returns empty; sync comes before status
// so a write error is seen here.
bool saveDataFolder(const QString& folder) {
    QSettings settings = programSettings();
    if (folder.isEmpty()) {
        settings.remove(kDataFolderKey);
    } else {
        settings.setValue(kDataFolderKey, QDir::cleanPath(folder));
    }
    settings.sync();
    return settings.status() == QSettings::NoError;
}

ChosenFolder chosenDataFolder(const std::optional<QString>& commandLineFolder) {
    if (commandLineFolder && !commandLineFolder->isEmpty()) {
        // Bytes that are no UTF-8 were replaced when the argument was read: another folder.
        if (commandLineFolder->contains(QChar::ReplacementCharacter)) {
            return {QString(), QStringLiteral("poratta-keisan: --data-dir names a folder whose "
                                              "name is not UTF-8 text; it cannot be used")};
        }
        return {*commandLineFolder, QString()};
    }
    const ChosenFolder fromEnvironment = chosenListsFolder();
    // A refused environment name stops the search, so the saved folder never quietly stands in for
    // it.
    if (!fromEnvironment.folder.isEmpty() || !fromEnvironment.problem.isEmpty()) {
        return fromEnvironment;
    }
    return {savedDataFolder(), QString()};
}

// With the executable in /usr/bin and "../share/poratta-keisan", a /usr/bin holding neither pas2t
// nor se2t leads to /usr/share/poratta-keisan when that holds either.
QString ownFilesFolder(const QString& executableFolder,
                       const QString& installedDataFromExecutable) {
    const QDir beside(executableFolder);
    if (holdsOwnFiles(beside)) return beside.path();
    const QDir installed(QDir::cleanPath(beside.filePath(installedDataFromExecutable)));
    if (holdsOwnFiles(installed)) return installed.path();
    return beside.path();
}

QString listsFolder(const QString& executableFolder, const QString& chosenFolder,
                    const QString& userDataFolder) {
    // A chosen folder wins even if it is missing or read-only; only the executable's folder is
    // tested for kei2 and writability.
    if (!chosenFolder.isEmpty()) return QDir::cleanPath(chosenFolder);
    const QFileInfo beside(QDir(executableFolder).filePath(kListsSubfolder));
    if (beside.isDir() && beside.isWritable()) return QDir::cleanPath(executableFolder);
    return userDataFolder.isEmpty() ? QString() : QDir::cleanPath(userDataFolder);
}

bool prepareListsFolder(const QString& folder) {
    // No folder at all (no home could be found) is never the current one.
    return !folder.isEmpty() && QDir(folder).mkpath(kListsSubfolder);
}

namespace {

// Repeats chosenDataFolder's order of tests, so the source reported matches the rule that gave the
// folder.
DataFolderSource chosenSource(const std::optional<QString>& commandLineFolder) {
    if (commandLineFolder && !commandLineFolder->isEmpty()) return DataFolderSource::CommandLine;
    const ChosenFolder environment = chosenListsFolder();
    if (!environment.folder.isEmpty() || !environment.problem.isEmpty()) {
        return DataFolderSource::Environment;
    }
    return DataFolderSource::Saved;
}

}  // namespace

DataFolder dataFolderInUse(const std::optional<QString>& commandLineFolder,
                           const QString& executableFolder) {
    const ChosenFolder chosen = chosenDataFolder(commandLineFolder);
    if (!chosen.problem.isEmpty()) return {{}, chosenSource(commandLineFolder), chosen.problem};
    if (!chosen.folder.isEmpty()) {
        return {QDir::cleanPath(chosen.folder), chosenSource(commandLineFolder), {}};
    }
    const QString folder =
        listsFolder(executableFolder, QString(), userDataFolder().value_or(QString()));
    if (folder.isEmpty()) return {{}, DataFolderSource::None, {}};
    // Compares cleaned paths because listsFolder returns the executable's folder cleaned; a user
    // data folder equal to it is also reported as ProgramFolder.
    const bool beside = folder == QDir::cleanPath(executableFolder);
    return {folder, beside ? DataFolderSource::ProgramFolder : DataFolderSource::UserFolder, {}};
}

}  // namespace storage
