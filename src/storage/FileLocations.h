// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Where the program finds its own files and where it keeps the pupils' lists.
// Everything starts from the executable's own folder, never from the current
// directory, so a desktop launcher may start the program from anywhere.
// The name of the environment variable that may name the folder holding kei2/.
inline constexpr char kListsFolderVariable[] = "PORATTA_KEISAN_DATA_DIR";

// The folder holding pas2t/ and se2t/: the executable's own folder when they
// lie beside it (the program folder a build lays out), else the installed data
// folder, given relative to the executable's folder (../share/poratta-keisan).
// When neither holds them, the executable's folder: each missing file is then
// told about as it is looked for.
QString ownFilesFolder(const QString& executableFolder, const QString& installedDataFromExecutable);

// The folder that holds kei2/, by the first rule that applies:
// - chosenFolder, when set (the environment variable, e.g. a folder shared by
//   a class);
// - the executable's folder, when kei2/ exists there and can be written (the
//   portable program folder);
// - userDataFolder (the user's data folder, ~/.local/share/poratta-keisan).
QString listsFolder(const QString& executableFolder, const QString& chosenFolder,
                    const QString& userDataFolder);

// Makes sure kei2/ exists in the folder, so that start-up can fill it with the
// 22 empty lists. False when it cannot be made.
bool prepareListsFolder(const QString& folder);
