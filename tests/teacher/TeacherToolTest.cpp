// SPDX-License-Identifier: GPL-3.0-or-later

// Runs the built poratta-keisan-teacher on the command line, as a teacher's script would, over a
// class folder the pupils' record was written into, and reads back what it writes.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "ClassFixture.h"
#include "storage/FileLocations.h"

namespace {

// What one run of the program left behind: its exit code, its standard output kept as raw bytes so
// it can be compared byte for byte with an exported file, and its standard error decoded as UTF-8
// for the message checks.
struct ToolRun {
    int exitCode = -1;
    QByteArray standardOutput;
    QString standardError;
};

// Each test gets a fresh temporary home holding a class folder filled by the fixture's record, and
// every run points the program at that home so no settings or folders outside it are read.
class TeacherTool : public ::testing::Test {
  protected:
    // ASSERT here stops the test when the folder or the record cannot be made, so a later failure
    // is never about a missing class.
    void SetUp() override {
        classFolder = home.filePath("class");
        ASSERT_TRUE(QDir().mkpath(classFolder));
        ASSERT_TRUE(fixture::recordClass(classFolder));
    }

    // The program with a home of its own: no saved class folder, no environment's folder,
    // messages in English.
    ToolRun run(const QStringList& arguments,
                const QList<std::pair<QString, QString>>& variables = {}) const {
        // Starts from the caller's environment so the program still finds what it needs to start,
        // then removes or overrides whatever could lead it to another class folder, settings or
        // display.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Without this variable the class folder can come only from --data-dir, from the saved
        // setting under the home, or from a variable a test passes in.
        environment.remove(QString::fromLatin1(storage::kListsFolderVariable));
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.insert("XDG_DATA_HOME", home.filePath("data"));
        // A fixed locale keeps standard error comparable with fixed texts such as the
        // damaged-lines message.
        environment.insert("LC_ALL", "C.UTF-8");
        // With no display at all, a run that opens the window fails, which the help-and-mistakes
        // test relies on.
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        // Variables passed in are inserted last, so they override anything set above, as with
        // QT_QPA_PLATFORM or the lists-folder variable.
        for (const auto& [name, value] : variables) environment.insert(name, value);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(home.path());
        process.start(QStringLiteral(TEACHER_PROGRAM_PATH), arguments);
        // Sixty seconds at most; a hang fails this expectation, but whatever output was read is
        // still returned and checked.
        EXPECT_TRUE(process.waitForFinished(60'000));
        // Exit codes are only meaningful on a normal exit; a crash shows up here rather than as an
        // odd code.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        return {process.exitCode(), process.readAllStandardOutput(),
                QString::fromUtf8(process.readAllStandardError())};
    }

    QString path(const char* name) const { return home.filePath(QString::fromUtf8(name)); }

    QTemporaryDir home;
    QString classFolder;
};

// A missing or unreadable file reads as empty bytes, so the comparison that follows fails instead
// of the test stopping.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Splits an exported CSV into rows while checking its form: the byte-order mark first and each row
// ending in CR LF. Example: the mark followed by "a\r\nb\r\n" splits into "a\r", "b\r" and an
// empty last piece, which is dropped, leaving "a" and "b".
QList<QByteArray> rowsOf(const QByteArray& csv) {
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF")) << "no byte-order mark";
    QList<QByteArray> rows = csv.mid(3).split('\n');
    if (!rows.isEmpty() && rows.last().isEmpty()) rows.removeLast();
    for (QByteArray& row : rows) {
        EXPECT_TRUE(row.endsWith('\r')) << row.constData();
        row.chop(1);
    }
    return rows;
}

// The header row plus one row per fixture test in the tests file, and ten rows per test in the
// problems file.
TEST_F(TeacherTool, ExportsEveryTestAndEveryProblemOfTheClassFolder) {
    const ToolRun done = run({"--data-dir", classFolder, "--export-attempts", path("tests.csv"),
                              "--export-problems", path("problems.csv")});
    ASSERT_EQ(done.exitCode, 0) << done.standardError.toStdString();
    EXPECT_TRUE(done.standardError.isEmpty()) << done.standardError.toStdString();
    const QList<QByteArray> tests = rowsOf(fileBytes(path("tests.csv")));
    ASSERT_EQ(tests.size(), 1 + qsizetype(fixture::kTests.size()));
    EXPECT_TRUE(tests[0].startsWith(QStringLiteral("日時,ユーザー,なまえ,パターン").toUtf8()));
    // Oldest first, the names typed later tied to their tests.
    EXPECT_EQ(QString::fromUtf8(tests[1]),
              QStringLiteral("2026-11-02 09:00:00,taro,,2,10,70,3,250"));
    EXPECT_EQ(QString::fromUtf8(tests[5]),
              QStringLiteral("2026-11-05 09:00:00,taro,たろう,2,10,100,0,120"));
    const QList<QByteArray> problems = rowsOf(fileBytes(path("problems.csv")));
    ASSERT_EQ(problems.size(), 1 + 10 * qsizetype(fixture::kTests.size()));
    // The second problem of the oldest test; its empty field sits between the correct answer and
    // the final 0.
    EXPECT_EQ(problems[2], "2026-11-02 09:00:00,taro,2,9+6,15,,0");
    // Personal data: readable by the user alone.
    for (const char* name : {"tests.csv", "problems.csv"}) {
        // The permission bits masked with 0777 must be exactly 0600: read and write for the owner,
        // nothing for group or others.
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(path(name)).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
    }
}

TEST_F(TeacherTool, WritesToStandardOutputWhatItWritesToAFileAndFilters) {
    const ToolRun toFile =
        run({"--data-dir", classFolder, "--pupil", "hana", "--export-attempts", path("hana.csv")});
    ASSERT_EQ(toFile.exitCode, 0) << toFile.standardError.toStdString();
    const ToolRun toOutput =
        run({"--data-dir", classFolder, "--pupil", "hana", "--export-attempts", "-"});
    ASSERT_EQ(toOutput.exitCode, 0) << toOutput.standardError.toStdString();
    // Standard output must be byte-identical to the file, so it carries the byte-order mark and CR
    // LF endings too.
    EXPECT_EQ(toOutput.standardOutput, fileBytes(path("hana.csv")));
    const QList<QByteArray> rows = rowsOf(toOutput.standardOutput);
    // The header row plus hana's two tests.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[1].contains(",hana,") && rows[2].contains(",hana,"));

    // Pattern and date range narrow together: only two tests pass both filters.
    const ToolRun narrowed = run({"--data-dir", classFolder, "--pattern", "2", "--from",
                                  "2026-11-03", "--to", "2026-11-05", "--export-attempts", "-"});
    EXPECT_EQ(rowsOf(narrowed.standardOutput).size(), 1 + 2);
}

TEST_F(TeacherTool, FindsTheClassFolderAsThePupilsProgramDoes) {
    // The environment's folder, and else the folder saved in the teacher's window.
    const ToolRun fromEnvironment =
        run({"--export-attempts", "-"},
            {{QString::fromLatin1(storage::kListsFolderVariable), classFolder}});
    EXPECT_EQ(rowsOf(fromEnvironment.standardOutput).size(), 1 + qsizetype(fixture::kTests.size()));
    // The settings file sits under the XDG_CONFIG_HOME that run() sets, so it is read only by
    // these runs.
    ASSERT_TRUE(QDir().mkpath(path("config/poratta-keisan")));
    QFile settings(path("config/poratta-keisan/poratta-keisan.conf"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // encodeName gives the folder path in the local file-name encoding.
    settings.write("[General]\ndataFolder=" + QFile::encodeName(classFolder) + "\n");
    settings.close();
    // No --data-dir and no variable: only the saved setting can lead the program to the class.
    const ToolRun fromSetting = run({"--export-attempts", "-"});
    EXPECT_EQ(fromSetting.exitCode, 0) << fromSetting.standardError.toStdString();
    EXPECT_EQ(rowsOf(fromSetting.standardOutput).size(), 1 + qsizetype(fixture::kTests.size()));
}

TEST_F(TeacherTool, TellsWhatCannotBeWrittenOrReadAndFailsWithOne) {
    // A folder standing where an export file would go.
    ASSERT_TRUE(QDir(home.path()).mkdir("a-folder"));
    struct Case {
        QStringList arguments;
        const char* told;
    };
    // A folder as the target, a target whose parent folder is missing, and a class folder that
    // does not exist; each must end with exit code 1 and one line naming the problem.
    const std::vector<Case> cases = {
        {{"--data-dir", classFolder, "--export-attempts", path("a-folder")}, "folder"},
        {{"--data-dir", classFolder, "--export-problems", path("missing/p.csv")}, "missing/p.csv"},
        {{"--data-dir", path("no-such-class"), "--export-attempts", path("t.csv")},
         "no such folder"},
    };
    for (const Case& c : cases) {
        const ToolRun failed = run(c.arguments);
        EXPECT_EQ(failed.exitCode, 1) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(failed.standardError.count(u'\n'), 1) << failed.standardError.toStdString();
        EXPECT_TRUE(failed.standardError.contains(QString::fromUtf8(c.told)))
            << failed.standardError.toStdString();
    }
    // A failed read must leave no export behind.
    EXPECT_FALSE(QFileInfo::exists(path("t.csv"))) << "an export of a folder that is not there";
    EXPECT_TRUE(QFileInfo(path("a-folder")).isDir());
}

TEST_F(TeacherTool, CountsDamagedLinesAndStillExportsTheRest) {
    QFile taro(storage::AttemptLog(classFolder).fileOf("taro"));
    ASSERT_TRUE(taro.open(QIODevice::Append));
    // An appended line with no newline and too few fields.
    taro.write("2026-11-06 09:00:00,taro,,2,10,cut sho");
    taro.close();
    const ToolRun done = run({"--data-dir", classFolder, "--export-attempts", "-"});
    // The damage is reported on standard error, but the export still succeeds.
    EXPECT_EQ(done.exitCode, 0);
    EXPECT_EQ(done.standardError.trimmed(),
              QStringLiteral("poratta-keisan-teacher: damaged lines: 1"));
    // The damaged line adds no row; every fixture test is still exported.
    EXPECT_EQ(rowsOf(done.standardOutput).size(), 1 + qsizetype(fixture::kTests.size()));
}

TEST_F(TeacherTool, AnswersHelpAndVersionAndRefusesMistakesWithTwo) {
    const ToolRun help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.standardOutput.startsWith("usage: poratta-keisan-teacher"));
    const ToolRun version = run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.standardOutput.startsWith("poratta-keisan-teacher "));
    // An unknown option, --pupil with nothing to export, and pattern number 99.
    for (const QStringList& mistake : {QStringList{"--colour"}, QStringList{"--pupil", "taro"},
                                       QStringList{"--export-attempts", "-", "--pattern", "99"}}) {
        const ToolRun refused = run(mistake);
        EXPECT_EQ(refused.exitCode, 2) << mistake.join(' ').toStdString();
        EXPECT_TRUE(refused.standardOutput.isEmpty());
        EXPECT_TRUE(refused.standardError.contains(QStringLiteral("usage:")));
    }
    // The window without a display: one line, and 1.
    const ToolRun noDisplay = run({"--data-dir", classFolder}, {{"QT_QPA_PLATFORM", "xcb"}});
    EXPECT_EQ(noDisplay.exitCode, 1);
    EXPECT_EQ(noDisplay.standardError.count(u'\n'), 1) << noDisplay.standardError.toStdString();
}

}  // namespace
