// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "storage/FileLocations.h"

namespace {

// A temporary tree: the folders named are made inside it.
struct Tree {
    QTemporaryDir root;
    QString path(const QString& relative) const { return root.filePath(relative); }
    void make(const QString& relative) const { ASSERT_TRUE(QDir(root.path()).mkpath(relative)); }
};

TEST(OwnFilesFolder, PicturesBesideTheExecutableWinOverTheInstalledFolder) {
    Tree tree;
    tree.make("bin/pas2t");
    tree.make("share/poratta-keisan/pas2t");
    EXPECT_EQ(ownFilesFolder(tree.path("bin"), "../share/poratta-keisan"), tree.path("bin"));
}

TEST(OwnFilesFolder, InstalledFolderFoundFromTheExecutable) {
    struct Case {
        const char* made;
    };
    for (const Case& c : {Case{"share/poratta-keisan/pas2t"}, Case{"share/poratta-keisan/se2t"}}) {
        Tree tree;
        tree.make("bin");
        tree.make(c.made);
        EXPECT_EQ(ownFilesFolder(tree.path("bin"), "../share/poratta-keisan"),
                  tree.path("share/poratta-keisan"))
            << c.made;
    }
}

TEST(OwnFilesFolder, NeitherFolderGivesTheExecutablesFolder) {
    Tree tree;
    tree.make("bin");
    EXPECT_EQ(ownFilesFolder(tree.path("bin"), "../share/poratta-keisan"), tree.path("bin"));
}

TEST(ListsFolder, ChosenFolderWinsEvenOverAProgramFolder) {
    Tree tree;
    tree.make("program/kei2");
    EXPECT_EQ(listsFolder(tree.path("program"), tree.path("class"), tree.path("home")),
              tree.path("class"));
}

TEST(ListsFolder, WritableKei2BesideTheExecutableKeepsThePortableFolder) {
    Tree tree;
    tree.make("program/kei2");
    EXPECT_EQ(listsFolder(tree.path("program"), QString(), tree.path("home")),
              tree.path("program"));
}

TEST(ListsFolder, NoKei2BesideTheExecutableGivesTheUsersFolder) {
    Tree tree;
    tree.make("usr/bin");
    EXPECT_EQ(listsFolder(tree.path("usr/bin"), QString(), tree.path("home/poratta-keisan")),
              tree.path("home/poratta-keisan"));
}

TEST(ListsFolder, ReadOnlyKei2BesideTheExecutableGivesTheUsersFolder) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    Tree tree;
    tree.make("program/kei2");
    ASSERT_EQ(chmod(QFile::encodeName(tree.path("program/kei2")).constData(), 0555), 0);
    EXPECT_EQ(listsFolder(tree.path("program"), QString(), tree.path("home")), tree.path("home"));
    chmod(QFile::encodeName(tree.path("program/kei2")).constData(), 0755);
}

TEST(PrepareListsFolder, MakesKei2AndItsParentsAndKeepsAnExistingOne) {
    Tree tree;
    EXPECT_TRUE(prepareListsFolder(tree.path("home/.local/share/poratta-keisan")));
    EXPECT_TRUE(QFileInfo(tree.path("home/.local/share/poratta-keisan/kei2")).isDir());
    QFile list(tree.path("home/.local/share/poratta-keisan/kei2/t2a0.txt"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.close();
    EXPECT_TRUE(prepareListsFolder(tree.path("home/.local/share/poratta-keisan")));
    EXPECT_TRUE(list.exists());
}

TEST(PrepareListsFolder, FailsWhereAFileStandsInTheWay) {
    Tree tree;
    QFile blocker(tree.path("kei2"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(prepareListsFolder(tree.root.path()));
}

}  // namespace
