// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "storage/ProgramFiles.h"

namespace {

// What the code under test writes to stderr while the function runs.
template <class Function>
QByteArray stderrOf(Function function) {
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("stderr")));
    // Flushing first keeps anything already buffered for stderr out of the capture file.
    std::fflush(stderr);
    // The real stderr descriptor is kept as a duplicate so it can be put back once the function
    // has run.
    const int saved = dup(STDERR_FILENO);
    std::FILE* capture = std::fopen(path.constData(), "w");
    // Pointing descriptor 2 at the file catches writes made through C stdio and writes made
    // straight to the descriptor.
    dup2(fileno(capture), STDERR_FILENO);
    function();
    // The second flush sends buffered text into the file before the real stderr comes back.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::fclose(capture);
    QFile file(QString::fromLocal8Bit(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(not captured)");
}

TEST(OwnFiles, AMissingFileIsNamedOnceAndItsPathStillGiven) {
    QTemporaryDir folder;
    QDir(folder.path()).mkdir(QStringLiteral("pas2t"));
    QFile present(folder.filePath(QStringLiteral("pas2t/はじめ.gif")));
    ASSERT_TRUE(present.open(QIODevice::WriteOnly));
    present.close();
    const storage::ProgramFiles files(folder.path());

    QString missingPath;
    const QByteArray told = stderrOf([&] {
        EXPECT_EQ(files.path(QStringLiteral("pas2t/はじめ.gif")), present.fileName());
        // Asking three times for the same missing file must still yield one message.
        for (int i = 0; i < 3; ++i) missingPath = files.path(QStringLiteral("pas2t/まる.gif"));
        files.path(QStringLiteral("se2t/he2t3.txt"));
    });
    EXPECT_EQ(missingPath, folder.filePath(QStringLiteral("pas2t/まる.gif")));
    // Trimming drops the final newline, so "a\nb\n" splits into exactly two entries, one per
    // message.
    const QList<QByteArray> lines = told.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2) << told.toStdString();
    EXPECT_TRUE(lines[0].endsWith(QFile::encodeName(missingPath))) << told.toStdString();
    EXPECT_TRUE(lines[1].endsWith("se2t/he2t3.txt")) << told.toStdString();
}

}  // namespace
