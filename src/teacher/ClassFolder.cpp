// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/ClassFolder.h"

#include <QDir>

#include "storage/FileLocations.h"

namespace teacher {

// Gives one sentence for the window on why the folder in use was picked. The Environment text
// takes the variable's name from storage::kListsFolderVariable, so it follows that constant.
QString folderSourceText(FolderSource source) {
    switch (source) {
        case FolderSource::CommandLine:
            return QStringLiteral(
                "コマンドラインの --data-dir で指定されています（ほかの設定より優先）。");
        case FolderSource::Environment:
            return QStringLiteral("環境変数 %1 で指定されています（保存した設定より優先）。")
                .arg(QLatin1String(storage::kListsFolderVariable));
        case FolderSource::Saved:
            return QStringLiteral("この画面で選んだクラスのフォルダです。");
        case FolderSource::ProgramFolder:
            return QStringLiteral("プログラムと同じフォルダ（書きこめる kei2 があります）です。");
        case FolderSource::UserFolder:
            return QStringLiteral("このユーザーのデータフォルダです（クラスのフォルダは未設定）。");
        // None breaks out of the switch to the closing return, and so does any value not listed.
        // The function therefore returns text for every input.
        case FolderSource::None:
            break;
    }
    return QStringLiteral("使えるフォルダがありません（ホームフォルダが見つかりません）。");
}

}  // namespace teacher
