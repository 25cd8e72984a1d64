// SPDX-License-Identifier: GPL-3.0-or-later

// Making many new files with one sync: what is missing is made whole, what is
// there (a list, a link, a folder) is never replaced, and nothing temporary
// is left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "storage/DurableFile.h"
#include "support/FileBytes.h"

namespace {

TEST(CreateFilesOnce, MakesWhatIsMissingAndLeavesWhatIsThere) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto path = [&](const char* name) { return dir.filePath(QLatin1String(name)); };
    writeBytes(path("kept.txt"), "a pupil's list");
    writeBytes(path("outside.txt"), "precious");
    ASSERT_TRUE(QFile::link(path("outside.txt"), path("link.txt")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.txt")));

    struct Case {
        const char* name;
        QByteArray expected;  // what the path holds afterwards
    };
    const Case cases[] = {{"new1.txt", "new one"},  {"kept.txt", "a pupil's list"},
                          {"link.txt", "precious"}, {"folder.txt", QByteArray()},
                          {"new2.txt", "new two"},  {"empty.txt", QByteArray()}};
    QList<storage::NewFile> files;
    for (const Case& c : cases) {
        const QByteArray made = QByteArray(c.name).startsWith("new") ? c.expected : "replaced!";
        files.append({path(c.name), QByteArray(c.name) == "empty.txt" ? QByteArray() : made});
    }

    const QList<bool> done = storage::createFilesOnce(files);

    ASSERT_EQ(done.size(), files.size());
    for (qsizetype i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_TRUE(done[i]);
        EXPECT_EQ(readBytes(files[i].path), cases[i].expected);
    }
    EXPECT_TRUE(QFileInfo(path("link.txt")).isSymLink());
    EXPECT_TRUE(QFileInfo(path("folder.txt")).isDir());
    EXPECT_EQ(readBytes(path("outside.txt")), "precious");
    // New files get the permissions the user's umask allows, like any saved list.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path("new1.txt")).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
    // Nothing temporary is left.
    QStringList left =
        QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    left.sort();
    EXPECT_EQ(left, (QStringList{"empty.txt", "folder.txt", "kept.txt", "link.txt", "new1.txt",
                                 "new2.txt", "outside.txt"}));
}

TEST(CreateFilesOnce, ReportsWhatCouldNotBeMade) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A file in a folder that does not exist cannot be made; the others still are.
    const QList<storage::NewFile> files = {{dir.filePath(QStringLiteral("missing/list.txt")), "x"},
                                           {dir.filePath(QStringLiteral("list.txt")), "y"}};
    const QList<bool> done = storage::createFilesOnce(files);
    EXPECT_EQ(done, (QList<bool>{false, true}));
    EXPECT_EQ(readBytes(files[1].path), "y");
}

}  // namespace
