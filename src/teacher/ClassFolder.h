// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

#include "storage/FileLocations.h"

// Which folder holds the class's record (records/ beside kei2/), and why that one: the same
// rule the pupils' program follows on this machine, so the teacher sees what the pupils save.
namespace teacher {

using FolderSource = storage::DataFolderSource;
using ClassFolder = storage::DataFolder;

// The folder in use, by the first rule that applies: the command line's folder, the
// environment's, the one saved in the settings, kei2/ beside the executable, the user's folder.
inline ClassFolder classFolderInUse(const std::optional<QString>& commandLineFolder,
                                    const QString& executableFolder) {
    return storage::dataFolderInUse(commandLineFolder, executableFolder);
}

// Why the folder is the one in use, in the window's words.
QString folderSourceText(FolderSource source);

}  // namespace teacher
