// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <optional>

#include "storage/FileLocations.h"

namespace {

// A temporary tree: the folders named are made inside it.
struct Tree {
    // QTemporaryDir deletes the whole tree when the Tree is destroyed, so each test starts from an
    // empty folder.
    QTemporaryDir root;
    QString path(const QString& relative) const { return root.filePath(relative); }
    // mkpath also makes any missing parents, so a nested path such as "share/poratta-keisan/pas2t"
    // needs one call.
    void make(const QString& relative) const { ASSERT_TRUE(QDir(root.path()).mkpath(relative)); }
};

// pas2t exists both in bin and under the installed share folder, and the executable's own folder
// is chosen.
TEST(OwnFilesFolder, PicturesBesideTheExecutableWinOverTheInstalledFolder) {
    Tree tree;
    tree.make("bin/pas2t");
    tree.make("share/poratta-keisan/pas2t");
    EXPECT_EQ(storage::ownFilesFolder(tree.path("bin"), "../share/poratta-keisan"),
              tree.path("bin"));
}

TEST(OwnFilesFolder, InstalledFolderFoundFromTheExecutable) {
    struct Case {
        const char* made;
    };
    // Either picture folder, pas2t or se2t, is enough for bin/../share/poratta-keisan to be found.
    // The expected path holds no "..", so the result must come back in that form.
    for (const Case& c : {Case{"share/poratta-keisan/pas2t"}, Case{"share/poratta-keisan/se2t"}}) {
        Tree tree;
        tree.make("bin");
        tree.make(c.made);
        EXPECT_EQ(storage::ownFilesFolder(tree.path("bin"), "../share/poratta-keisan"),
                  tree.path("share/poratta-keisan"))
            << c.made;
    }
}

// With no picture folder in either place, the executable's folder is the fallback.
TEST(OwnFilesFolder, NeitherFolderGivesTheExecutablesFolder) {
    Tree tree;
    tree.make("bin");
    EXPECT_EQ(storage::ownFilesFolder(tree.path("bin"), "../share/poratta-keisan"),
              tree.path("bin"));
}

// The chosen folder is returned although it was never made and the program folder has a kei2.
TEST(ListsFolder, ChosenFolderWinsEvenOverAProgramFolder) {
    Tree tree;
    tree.make("program/kei2");
    EXPECT_EQ(storage::listsFolder(tree.path("program"), tree.path("class"), tree.path("home")),
              tree.path("class"));
}

// An existing, writable kei2 beside the executable keeps the lists in the executable's folder.
TEST(ListsFolder, WritableKei2BesideTheExecutableKeepsThePortableFolder) {
    Tree tree;
    tree.make("program/kei2");
    EXPECT_EQ(storage::listsFolder(tree.path("program"), QString(), tree.path("home")),
              tree.path("program"));
}

TEST(ListsFolder, NoKei2BesideTheExecutableGivesTheUsersFolder) {
    Tree tree;
    tree.make("usr/bin");
    EXPECT_EQ(
        storage::listsFolder(tree.path("usr/bin"), QString(), tree.path("home/poratta-keisan")),
        tree.path("home/poratta-keisan"));
}

TEST(ListsFolder, ReadOnlyKei2BesideTheExecutableGivesTheUsersFolder) {
    // root passes the write check whatever the mode, so the read-only case cannot be shown when
    // running as root.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    Tree tree;
    tree.make("program/kei2");
    // Mode 0555 leaves kei2 readable and enterable but not writable.
    ASSERT_EQ(chmod(QFile::encodeName(tree.path("program/kei2")).constData(), 0555), 0);
    EXPECT_EQ(storage::listsFolder(tree.path("program"), QString(), tree.path("home")),
              tree.path("home"));
    // Write permission is given back so that QTemporaryDir can delete the tree.
    chmod(QFile::encodeName(tree.path("program/kei2")).constData(), 0755);
}

TEST(PrepareListsFolder, MakesKei2AndItsParentsAndKeepsAnExistingOne) {
    Tree tree;
    // None of home/.local/share/poratta-keisan exists yet, and all of it is made along with kei2.
    EXPECT_TRUE(storage::prepareListsFolder(tree.path("home/.local/share/poratta-keisan")));
    EXPECT_TRUE(QFileInfo(tree.path("home/.local/share/poratta-keisan/kei2")).isDir());
    // A file written into kei2 is still there after a second call, so preparing an existing kei2
    // keeps its contents.
    QFile list(tree.path("home/.local/share/poratta-keisan/kei2/t2a0.txt"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.close();
    EXPECT_TRUE(storage::prepareListsFolder(tree.path("home/.local/share/poratta-keisan")));
    EXPECT_TRUE(list.exists());
}

// Without a home there is no user's folder: never the current folder.
TEST(PrepareListsFolder, NoFolderIsNeverTheCurrentOne) {
    Tree tree;
    tree.make("usr/bin");
    // With no home, the lists folder is an empty string rather than a relative path.
    EXPECT_EQ(storage::listsFolder(tree.path("usr/bin"), QString(), QString()), QString());
    const QString before = QDir::currentPath();
    // The current folder is moved into the tree, so a kei2 made relative to it would appear at
    // tree.path("kei2"). The test puts the old current folder back at its end.
    ASSERT_TRUE(QDir::setCurrent(tree.root.path()));
    EXPECT_FALSE(storage::prepareListsFolder(QString()));
    EXPECT_FALSE(QFileInfo::exists(tree.path("kei2")));
    QDir::setCurrent(before);
}

TEST(PrepareListsFolder, FailsWhereAFileStandsInTheWay) {
    Tree tree;
    // A plain file named kei2 stands where the folder would go, and preparing must report failure.
    QFile blocker(tree.path("kei2"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(storage::prepareListsFolder(tree.root.path()));
}

}  // namespace

namespace {

// Where the user's lists go, by the environment as the program finds it.
struct DataHomeCase {
    // Labels failure messages and, with its non-alphanumeric characters replaced, the generated
    // test name.
    const char* what;
    QByteArray xdgDataHome;
    QByteArray home;
    // Used when HOME is empty, relative or not UTF-8 (see the cases below).
    QByteArray databaseHome;
    // nullopt when no usable home exists anywhere.
    std::optional<QString> expected;
};

class UserDataFolder : public ::testing::TestWithParam<DataHomeCase> {};

TEST_P(UserDataFolder, FollowsTheXdgRuleAndNeverTheRoot) {
    const DataHomeCase& c = GetParam();
    EXPECT_EQ(storage::userDataFolder(c.xdgDataHome, c.home, c.databaseHome), c.expected) << c.what;
}

// An absolute XDG_DATA_HOME gets "poratta-keisan" appended, so "/data/me" gives
// "/data/me/poratta-keisan". A relative one is ignored and HOME gives
// HOME/.local/share/poratta-keisan. An empty, relative or non-UTF-8 HOME falls back to
// databaseHome. With all three empty there is no folder.
INSTANTIATE_TEST_SUITE_P(
    Environment, UserDataFolder,
    ::testing::Values(DataHomeCase{"XDG_DATA_HOME set", "/data/me", "/home/me", "/home/db",
                                   QString("/data/me/poratta-keisan")},
                      DataHomeCase{"XDG_DATA_HOME relative is ignored", "share", "/home/me",
                                   "/home/db", QString("/home/me/.local/share/poratta-keisan")},
                      DataHomeCase{"neither set", "", "", "/home/db",
                                   QString("/home/db/.local/share/poratta-keisan")},
                      DataHomeCase{"HOME relative", "", "me", "/home/db",
                                   QString("/home/db/.local/share/poratta-keisan")},
                      DataHomeCase{"HOME not UTF-8", "", "/home/\xff", "/home/db",
                                   QString("/home/db/.local/share/poratta-keisan")},
                      DataHomeCase{"no home anywhere", "", "", "", std::nullopt}),
    [](const auto& info) {
        // gtest parameter names may hold only letters, digits and underscores. Every other
        // character, spaces included, becomes '_', so "XDG_DATA_HOME set" becomes
        // "XDG_DATA_HOME_set".
        std::string name;
        for (const char* at = info.param.what; *at; ++at)
            name += std::isalnum(static_cast<unsigned char>(*at)) ? *at : '_';
        return name;
    });

TEST(ChosenListsFolder, UnsetIsNoChoice) {
    // An unset variable gives neither a folder nor a problem.
    EXPECT_EQ(storage::chosenListsFolder(QByteArray()).folder, QString());
    EXPECT_EQ(storage::chosenListsFolder(QByteArray()).problem, QString());
}

TEST(ChosenListsFolder, AnyUtf8NameIsTakenAsItIs) {
    const storage::ChosenFolder chosen =
        storage::chosenListsFolder(QStringLiteral("/srv/クラス 2-1").toUtf8());
    EXPECT_EQ(chosen.folder, QStringLiteral("/srv/クラス 2-1"));
    EXPECT_TRUE(chosen.problem.isEmpty());
}

// A name that is no text is refused with one line, never changed into
// another folder's name.
TEST(ChosenListsFolder, NameThatIsNoTextIsRefusedWithOneLine) {
    // The folder is left empty, and the one-line problem names the variable rather than offering
    // some other folder.
    const storage::ChosenFolder chosen =
        storage::chosenListsFolder(QByteArray("/srv/class\xff\xfe"));
    EXPECT_TRUE(chosen.folder.isEmpty());
    EXPECT_TRUE(chosen.problem.contains(QLatin1String(storage::kListsFolderVariable)));
    EXPECT_FALSE(chosen.problem.contains(QLatin1Char('\n')));
}

// The class folder: the command line first, then the environment, then the teacher's saved
// setting; a name that is no text from the command line is refused like one from the
// environment.
TEST(ChosenDataFolder, CommandLineThenEnvironmentThenSavedSetting) {
    // QSettings writes into a temporary folder, so the user's real configuration is untouched. The
    // variable's earlier value is kept and put back at the end.
    QTemporaryDir configuration;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configuration.path());
    const QByteArray environmentBefore = qgetenv(storage::kListsFolderVariable);
    qunsetenv(storage::kListsFolderVariable);

    EXPECT_EQ(storage::chosenDataFolder(std::nullopt).folder, QString());
    // The trailing slash is dropped when the folder is saved.
    ASSERT_TRUE(storage::saveDataFolder(QStringLiteral("/srv/class/")));
    EXPECT_EQ(storage::savedDataFolder(), QStringLiteral("/srv/class"));
    // The setting is stored as poratta-keisan/poratta-keisan.conf under the configuration path.
    EXPECT_TRUE(QFile::exists(
        configuration.filePath(QStringLiteral("poratta-keisan/poratta-keisan.conf"))));
    EXPECT_EQ(storage::chosenDataFolder(std::nullopt).folder, QStringLiteral("/srv/class"));
    // The environment overrides the saved setting, and a command-line folder overrides both.
    qputenv(storage::kListsFolderVariable, "/srv/from-environment");
    EXPECT_EQ(storage::chosenDataFolder(std::nullopt).folder,
              QStringLiteral("/srv/from-environment"));
    EXPECT_EQ(storage::chosenDataFolder(QStringLiteral("/srv/given")).folder,
              QStringLiteral("/srv/given"));
    // A command-line name from QFile::decodeName of bytes that are not UTF-8 is refused. Its
    // problem names --data-dir, not the environment variable.
    const storage::ChosenFolder undecodable =
        storage::chosenDataFolder(QFile::decodeName("/srv/class\xff"));
    EXPECT_TRUE(undecodable.folder.isEmpty());
    EXPECT_TRUE(undecodable.problem.contains(QStringLiteral("--data-dir")));

    qunsetenv(storage::kListsFolderVariable);
    // Saving an empty string clears the setting, so with the variable unset no folder is chosen.
    ASSERT_TRUE(storage::saveDataFolder(QString()));
    EXPECT_EQ(storage::chosenDataFolder(std::nullopt).folder, QString());
    // Only a non-empty earlier value is put back; an earlier empty value is left unset.
    if (!environmentBefore.isEmpty()) qputenv(storage::kListsFolderVariable, environmentBefore);
}

}  // namespace
