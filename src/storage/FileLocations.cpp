// SPDX-License-Identifier: GPL-3.0-or-later

#include "storage/FileLocations.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kListsSubfolder = QStringLiteral("kei2");

bool holdsOwnFiles(const QDir& folder) {
    return QFileInfo(folder.filePath(QStringLiteral("pas2t"))).isDir() ||
           QFileInfo(folder.filePath(QStringLiteral("se2t"))).isDir();
}

}  // namespace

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
    if (!chosenFolder.isEmpty()) return QDir::cleanPath(chosenFolder);
    const QFileInfo beside(QDir(executableFolder).filePath(kListsSubfolder));
    if (beside.isDir() && beside.isWritable()) return QDir::cleanPath(executableFolder);
    return QDir::cleanPath(userDataFolder);
}

bool prepareListsFolder(const QString& folder) { return QDir(folder).mkpath(kListsSubfolder); }
