// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace storage {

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
// - userDataFolder (the user's data folder, ~/.local/share/poratta-keisan);
//   empty when it is empty (no home was found).
QString listsFolder(const QString& executableFolder, const QString& chosenFolder,
                    const QString& userDataFolder);

// Makes sure kei2/ exists in the folder, so that start-up can fill it with the
// 22 empty lists. False when it cannot be made, or no folder is given.
bool prepareListsFolder(const QString& folder);

// The user's own data folder for the program, "<data home>/poratta-keisan",
// by the XDG rule: the data home is XDG_DATA_HOME when that is an absolute
// path (a relative one is ignored), else "<home>/.local/share", the home
// being HOME when that is an absolute path, else the home the user database
// gives the user (so a program started without HOME does not keep its lists
// at the root). A value whose bytes are no UTF-8 counts as unset. Nothing
// when no home can be found at all. The arguments are the raw values of the
// variables and the database's home.
std::optional<QString> userDataFolder(const QByteArray& xdgDataHome, const QByteArray& home,
                                      const QByteArray& databaseHome);
// The same from this process's environment and the user database.
std::optional<QString> userDataFolder();

// The folder PORATTA_KEISAN_DATA_DIR names, from the variable's raw bytes:
// empty when it is unset or empty. A name whose bytes are no UTF-8 cannot be
// told to any file function as it is, and any stand-in would be another
// folder: it is refused, and problem holds the one line to tell.
struct ChosenFolder {
    QString folder;
    QString problem;  // empty when the name can be used
};
ChosenFolder chosenListsFolder(const QByteArray& variable);
// The same from this process's environment.
ChosenFolder chosenListsFolder();

// The class folder chosen in the teacher's window, kept in the user's configuration
// ("<config home>/poratta-keisan/poratta-keisan.conf"); both programs honour it. Empty when
// none is saved.
QString savedDataFolder();
// Saves the folder there (an empty one forgets it); false when the setting cannot be written.
bool saveDataFolder(const QString& folder);

// The folder that holds kei2/ and records/ as the user chose it, first of:
// - the folder given on the command line (--data-dir), when given;
// - PORATTA_KEISAN_DATA_DIR (refused, with the problem, when not UTF-8);
// - the folder saved in the teacher's window.
// Empty when none was chosen: listsFolder() then picks the program's own or the user's folder.
ChosenFolder chosenDataFolder(const std::optional<QString>& commandLineFolder);

// Which rule gave the data folder in use.
enum class DataFolderSource {
    CommandLine,    // --data-dir
    Environment,    // PORATTA_KEISAN_DATA_DIR
    Saved,          // the class folder saved in the teacher's window
    ProgramFolder,  // kei2/ beside the program, writable (the portable program folder)
    UserFolder,     // the user's own data folder
    None,           // no folder at all (no home could be found)
};

struct DataFolder {
    QString folder;
    DataFolderSource source = DataFolderSource::None;
    QString problem;  // why the folder named cannot be used (a name that is no UTF-8 text)
};

// The folder that holds kei2/ and records/ for every program of the class, and the rule that
// chose it: chosenDataFolder(), else listsFolder() from the executable's folder.
DataFolder dataFolderInUse(const std::optional<QString>& commandLineFolder,
                           const QString& executableFolder);

}  // namespace storage
