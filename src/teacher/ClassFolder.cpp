// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/ClassFolder.h"

#include <QDir>

#include "storage/FileLocations.h"

namespace teacher {

ClassFolder classFolderInUse(const std::optional<QString>& commandLineFolder,
                             const QString& executableFolder) {
    if (commandLineFolder && !commandLineFolder->isEmpty()) {
        return {QDir::cleanPath(*commandLineFolder), FolderSource::CommandLine, {}};
    }
    const ChosenFolder environment = chosenListsFolder();
    if (!environment.problem.isEmpty()) {
        return {{}, FolderSource::Environment, environment.problem};
    }
    if (!environment.folder.isEmpty()) {
        return {QDir::cleanPath(environment.folder), FolderSource::Environment, {}};
    }
    if (const QString saved = savedDataFolder(); !saved.isEmpty()) {
        return {QDir::cleanPath(saved), FolderSource::Saved, {}};
    }
    const QString userFolder = userDataFolder().value_or(QString());
    const QString folder = listsFolder(executableFolder, QString(), userFolder);
    if (folder.isEmpty()) return {{}, FolderSource::None, {}};
    const bool beside = folder == QDir::cleanPath(executableFolder);
    return {folder, beside ? FolderSource::ProgramFolder : FolderSource::UserFolder, {}};
}

QString folderSourceText(FolderSource source) {
    switch (source) {
        case FolderSource::CommandLine:
            return QStringLiteral(
                "コマンドラインの --data-dir で指定されています（ほかの設定より優先）。");
        case FolderSource::Environment:
            return QStringLiteral("環境変数 %1 で指定されています（保存した設定より優先）。")
                .arg(QLatin1String(kListsFolderVariable));
        case FolderSource::Saved:
            return QStringLiteral("この画面で選んだクラスのフォルダです。");
        case FolderSource::ProgramFolder:
            return QStringLiteral("プログラムと同じフォルダ（書きこめる kei2 があります）です。");
        case FolderSource::UserFolder:
            return QStringLiteral("このユーザーのデータフォルダです（クラスのフォルダは未設定）。");
        case FolderSource::None:
            break;
    }
    return QStringLiteral("使えるフォルダがありません（ホームフォルダが見つかりません）。");
}

}  // namespace teacher
