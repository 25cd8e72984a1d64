// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

// Which folder holds the class's record (records/ beside kei2/), and why that one: the same
// rule the pupils' program follows on this machine, so the teacher sees what the pupils save.
namespace teacher {

enum class FolderSource {
    CommandLine,    // --data-dir
    Environment,    // PORATTA_KEISAN_DATA_DIR
    Saved,          // chosen in this window's settings
    ProgramFolder,  // kei2/ beside the program, writable (the portable program folder)
    UserFolder,     // the user's own data folder
    None,           // no folder at all (no home could be found)
};

struct ClassFolder {
    QString folder;
    FolderSource source = FolderSource::None;
    QString problem;  // why the folder named cannot be used (a name that is no UTF-8 text)
};

// The folder in use, by the first rule that applies: the command line's folder, the
// environment's, the one saved in the settings, kei2/ beside the executable, the user's folder.
ClassFolder classFolderInUse(const std::optional<QString>& commandLineFolder,
                             const QString& executableFolder);

// Why the folder is the one in use, in the window's words.
QString folderSourceText(FolderSource source);

}  // namespace teacher
