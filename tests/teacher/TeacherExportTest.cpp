// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's exports and what they are read from: the CSV files a spreadsheet opens, the file
// they are written to, the command line that asks for them, and the class folder they come from.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>

#include "ClassFixture.h"
#include "storage/FileLocations.h"
#include "storage/RecordCsvCodec.h"
#include "teacher/AttemptExport.h"
#include "teacher/ClassData.h"
#include "teacher/ClassFolder.h"
#include "teacher/ExportFile.h"
#include "teacher/TeacherCommandLine.h"

namespace {

using domain::MessageLanguage;

// The settings and the user's data folder of these tests are their own, never the user's.
const QTemporaryDir& ownHome() {
    // Being a function-local static, the folder is made once, on the first call, and lives until
    // the program ends, so every test here sees the same redirected settings and data folders.
    static QTemporaryDir home;
    return home;
}
// Set up with the file's statics: the settings and data homes point into the own folder, and the
// lists-folder variable is cleared so that a folder chosen in the user's environment plays no
// part. ClassFolderTest asserts the flag, so the redirect is in place before any of its tests
// reads a setting.
const bool kOwnHomeSet = [] {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(ownHome().filePath("config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(ownHome().filePath("data")));
    qunsetenv(storage::kListsFolderVariable);
    return true;
}();

// A file that cannot be opened reads as a fixed text, not as empty bytes, so an expectation of
// empty content still fails and the failure shows why.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// The mask keeps the permission, setuid, setgid and sticky bits and drops the file type bits, so a
// private regular file gives 0600. A failed stat gives ~0u, which no real mode equals.
unsigned modeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : ~0u;
}

// One attempt per fixture test, in the order of kTests, so indexes here match the fixture's rows.
std::vector<domain::Attempt> fixtureAttempts() {
    std::vector<domain::Attempt> attempts;
    for (const fixture::Test& test : fixture::kTests) attempts.push_back(fixture::attemptOf(test));
    return attempts;
}

// The pointers point into the given vector, so they hold only while that vector lives unchanged;
// the tests keep it in a named local for that reason.
std::vector<const domain::Attempt*> pointers(const std::vector<domain::Attempt>& attempts) {
    std::vector<const domain::Attempt*> result;
    for (const domain::Attempt& attempt : attempts) result.push_back(&attempt);
    return result;
}

// Splits on '\n' alone, so each line keeps its '\r' for the tests to check. The empty piece after
// the final line end is dropped: "h\r\nr\r\n" gives "h\r" and "r\r".
QList<QByteArray> linesOf(const QByteArray& csv) {
    QList<QByteArray> lines = csv.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

TEST(AttemptsCsv, OneRowPerTestAfterAHeaderInUtf8WithAByteOrderMarkAndCrLf) {
    const auto attempts = fixtureAttempts();
    const QByteArray csv = teacher::attemptsCsv(pointers(attempts));
    // The export begins with the UTF-8 byte order mark, three bytes, which mid(3) strips before
    // the lines are counted.
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    const QList<QByteArray> lines = linesOf(csv.mid(3));
    // A header plus one row per attempt: six lines for the five fixture tests.
    ASSERT_EQ(lines.size(), 1 + qsizetype(attempts.size()));
    for (const QByteArray& line : lines) EXPECT_TRUE(line.endsWith('\r')) << line.constData();
    // chopped(1) drops the '\r' that the loop above has just required.
    EXPECT_EQ(QString::fromUtf8(lines[0].chopped(1)),
              QStringLiteral("日時,ユーザー,なまえ,パターン,時間（分）,点数,まちがい,"
                             "かかった時間（秒）"));
    // taro's first test had 3 wrong, so the score is (10 - 3) * 10 = 70 and the misses are 3. No
    // typed name leaves an empty cell between pupil and pattern.
    EXPECT_EQ(QString::fromUtf8(lines[1].chopped(1)),
              QStringLiteral("2026-11-02 09:00:00,taro,,2,10,70,3,250"));
    EXPECT_EQ(QString::fromUtf8(lines[2].chopped(1)),
              QStringLiteral("2026-11-02 10:00:00,hana,はな,2,10,90,1,200"));
}

TEST(AttemptsCsv, TextsASpreadsheetWouldMisreadAreQuotedOrMadePlainText) {
    struct Case {
        QString pupil;
        QString name;
        QByteArray cells;
    };
    // Each `cells` is the pupil cell and the name cell joined by a comma. A leading '=' or '+'
    // gets an apostrophe, a comma or quote wraps the cell in quotes with inner quotes doubled, and
    // a newline becomes a space.
    const std::vector<Case> cases = {
        {"=cmd|' /C calc'!A0", "", "'=cmd|' /C calc'!A0,"},
        {"ken", "+1", "ken,'+1"},
        {"a,b", "say \"hi\"", "\"a,b\",\"say \"\"hi\"\"\""},
        {"line", "two\nlines", "line,two lines"},
    };
    for (const Case& c : cases) {
        // Built on taro's first test so that the cells after the name are known to be
        // "2,10,70,3,250".
        domain::Attempt attempt = fixture::attemptOf(fixture::kTests[0]);
        attempt.pupil = c.pupil;
        attempt.name = c.name;
        // The byte order mark is not stripped here: it sits on the header, lines[0], and the row
        // at lines[1] is compared with its '\r'.
        const QList<QByteArray> lines = linesOf(teacher::attemptsCsv({&attempt}));
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[1], "2026-11-02 09:00:00," + c.cells + ",2,10,70,3,250\r")
            << c.pupil.toStdString();
    }
}

TEST(ProblemsCsv, TenRowsPerTestWithTheFirstAnswerEmptyWhenTheBoxWas) {
    const auto attempts = fixtureAttempts();
    const QByteArray csv = teacher::problemsCsv(pointers(attempts));
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    const QList<QByteArray> lines = linesOf(csv.mid(3));
    // Ten rows per test after the header, 51 in all. Rows 1–10 are taro's first test, 11–20
    // hana's, 21–30 taro's second, so row 31 is the first problem of hana's times-table test,
    // which has 4 wrong, hence the first answer 13 for 3×4.
    ASSERT_EQ(lines.size(), 1 + 10 * qsizetype(attempts.size()));
    EXPECT_EQ(QString::fromUtf8(lines[0]),
              QStringLiteral("日時,ユーザー,パターン,もんだい,こたえ,はじめのこたえ,せいかい\r"));
    // taro's first test: 8+7 answered 16, 9+6 left empty, 7+5 answered 13, the rest right.
    EXPECT_EQ(lines[1], "2026-11-02 09:00:00,taro,2,8+7,15,16,0\r");
    // The fixture empties the second box of any test with at least two wrong, so this first-answer
    // cell is empty.
    EXPECT_EQ(lines[2], "2026-11-02 09:00:00,taro,2,9+6,15,,0\r");
    // Index 3 is past taro's 3 wrong problems, so 6+8 was first answered right and the last cell
    // is 1.
    EXPECT_EQ(lines[4], "2026-11-02 09:00:00,taro,2,6+8,14,14,1\r");
    // hana's times table: the sign a spreadsheet cannot take for a date or a formula.
    EXPECT_EQ(QString::fromUtf8(lines[31]),
              QStringLiteral("2026-11-04 09:30:00,hana,10,3×4,12,13,0\r"));
}

TEST(ProblemsCsv, OfNoTestIsTheHeaderAlone) {
    // With no attempts both exports still give their header. The byte order mark stays on that one
    // line, which does not change the count.
    EXPECT_EQ(linesOf(teacher::problemsCsv({})).size(), 1);
    EXPECT_EQ(linesOf(teacher::attemptsCsv({})).size(), 1);
}

class ExportFileTest : public ::testing::Test {
  protected:
    // A fresh folder per test, removed with the fixture.
    QTemporaryDir folder;
    QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
};

TEST_F(ExportFileTest, IsWrittenWholeAndReadableByTheUserAloneAlsoOverAnOlderExport) {
    const QString target = path("tests.csv");
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older export that everyone could read");
    }
    // The older export is made readable by all, so the 0600 checked below must come from the
    // writing, not from a mode the old file kept.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0644), 0);
    // First a file that did not exist, then the existing one; both must end with the new bytes and
    // mode 0600.
    for (const QString& written : {path("new.csv"), target}) {
        const auto outcome = teacher::writeExportFile(written, "a,b\r\n", MessageLanguage::English);
        ASSERT_TRUE(outcome.written) << outcome.problem.toStdString();
        EXPECT_EQ(fileBytes(written), "a,b\r\n");
        EXPECT_EQ(modeOf(written), 0600u) << written.toStdString();
    }
    // Only new.csv and tests.csv may be left; any further file in the folder fails the count.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2) << "a temporary file is left";
}

TEST_F(ExportFileTest, ALinkIsFollowedToTheFileItNames) {
    const QString target = path("class.csv");
    ASSERT_TRUE(teacher::writeExportFile(target, "old", MessageLanguage::English).written);
    // On the platforms these tests use (they rely on stat and chmod), QFile::link makes a symbolic
    // link named link.csv that points at class.csv.
    ASSERT_TRUE(QFile::link(target, path("link.csv")));
    ASSERT_TRUE(
        teacher::writeExportFile(path("link.csv"), "new", MessageLanguage::English).written);
    // Writing through the link leaves it a link and changes the file it names, as the next check
    // shows.
    EXPECT_TRUE(QFileInfo(path("link.csv")).isSymLink());
    EXPECT_EQ(fileBytes(target), "new");
}

TEST(TeacherCommandLine, ReadsWhatIsAskedAndRefusesMistakes) {
    using teacher::TeacherVerdict;
    struct Case {
        QStringList arguments;
        TeacherVerdict verdict;
        const char* told;  // a part of the refusal
    };
    const std::vector<Case> cases = {
        {{}, TeacherVerdict::OpenWindow, ""},
        {{"--data-dir", "/srv/class"}, TeacherVerdict::OpenWindow, ""},
        {{"--export-attempts", "a.csv"}, TeacherVerdict::Export, ""},
        {{"--export-problems", "-", "--pupil", "taro", "--pattern", "105", "--from", "2026-11-01",
          "--to", "2026-11-30"},
         TeacherVerdict::Export,
         ""},
        {{"--export-attempts", "a.csv", "--export-problems", "p.csv"}, TeacherVerdict::Export, ""},
        {{"--help"}, TeacherVerdict::ShowHelp, ""},
        {{"--version"}, TeacherVerdict::ShowVersion, ""},
        {{"--colour"}, TeacherVerdict::Refuse, "colour"},
        {{"extra"}, TeacherVerdict::Refuse, "extra"},
        {{"--export-attempts"}, TeacherVerdict::Refuse, "export-attempts"},
        {{"--export-attempts", ""}, TeacherVerdict::Refuse, "file name"},
        {{"--export-attempts", "-", "--export-problems", "-"}, TeacherVerdict::Refuse, "same"},
        {{"--export-attempts", "a", "--export-attempts", "b"}, TeacherVerdict::Refuse, "once"},
        {{"--pupil", "taro"}, TeacherVerdict::Refuse, "only with an export"},
        {{"--export-attempts", "a", "--pattern", "12"}, TeacherVerdict::Refuse, "101..110"},
        {{"--export-attempts", "a", "--pattern", "+2"}, TeacherVerdict::Refuse, "101..110"},
        {{"--export-attempts", "a", "--from", "2026-13-01"}, TeacherVerdict::Refuse, "date"},
        {{"--export-attempts", "a", "--to", "1.12.2026"}, TeacherVerdict::Refuse, "date"},
        {{"--export-attempts", "a", "--from", "2026-12-02", "--to", "2026-12-01"},
         TeacherVerdict::Refuse,
         "after"},
        {{"--data-dir", "", "--export-attempts", "a"}, TeacherVerdict::Refuse, "folder"},
    };
    // For accepted cases `told` is empty, and every string contains the empty string, so only the
    // verdict is checked there; for refusals the message must name the given part.
    for (const Case& c : cases) {
        const auto parsed = teacher::parseTeacherCommandLine(c.arguments);
        EXPECT_EQ(parsed.verdict, c.verdict) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(parsed.problem.contains(QString::fromUtf8(c.told)))
            << c.arguments.join(' ').toStdString() << ": " << parsed.problem.toStdString();
    }
    // Pattern 0 is taken as a filter value, and an absent --from leaves its optional unset while
    // --to is read as a date.
    const auto filtered = teacher::parseTeacherCommandLine(
        {"--export-attempts", "a", "--pupil", "taro", "--pattern", "0", "--to", "2026-11-03"});
    EXPECT_EQ(filtered.request.filter.pupil, QStringLiteral("taro"));
    EXPECT_EQ(filtered.request.filter.patternNo, 0);
    EXPECT_FALSE(filtered.request.filter.from.has_value());
    EXPECT_EQ(filtered.request.filter.to, QDate(2026, 11, 3));
}

// A pattern number the programs do not know is refused naming the ones they know, and the usage
// lists them, in either language.
TEST(TeacherCommandLine, RefusesAnUnknownPatternNamingTheKnownOnes) {
    struct Case {
        MessageLanguage language;
        const char16_t* refusal;
        const char16_t* usageLine;
    };
    // The refusal is compared word for word in each language, and the usage must hold the whole
    // line, with its leading spaces and line end.
    for (const Case& c : std::vector<Case>{
             {MessageLanguage::English, u"--pattern must be one of 0..11 or 101..110, not \"12\"",
              u"  --pattern N             only tests of this pattern (0..11, 101..110)\n"},
             {MessageLanguage::Japanese,
              u"--pattern は 0〜11 か 101〜110 にしてください（\"12\" ではなく）",
              u"  --pattern N             このパターン（0〜11、101〜110）のテストだけ\n"},
         }) {
        const auto parsed = teacher::parseTeacherCommandLine(
            {"--export-attempts", "a", "--pattern", "12"}, c.language);
        EXPECT_EQ(parsed.verdict, teacher::TeacherVerdict::Refuse);
        EXPECT_EQ(parsed.problem, QString::fromUtf16(c.refusal));
        EXPECT_TRUE(
            teacher::teacherUsageText(c.language).contains(QString::fromUtf16(c.usageLine)));
    }
}

class ClassFolderTest : public ::testing::Test {
  protected:
    // Asserting the flag ties these tests to the redirected homes; the variable and the saved
    // folder are cleared so that each test starts with nothing chosen and with an empty program
    // folder.
    void SetUp() override {
        ASSERT_TRUE(kOwnHomeSet);
        qunsetenv(storage::kListsFolderVariable);
        ASSERT_TRUE(storage::saveDataFolder(QString()));
        ASSERT_TRUE(QDir(tree.path()).mkpath("program"));
    }
    // The saved folder and the variable are cleared again so that a later test does not inherit
    // what this one chose.
    void TearDown() override {
        qunsetenv(storage::kListsFolderVariable);
        storage::saveDataFolder(QString());
    }
    QString path(const char* relative) const { return tree.filePath(QString::fromUtf8(relative)); }
    QTemporaryDir tree;
};

TEST_F(ClassFolderTest, FollowsTheOrderBothProgramsFollow) {
    using teacher::FolderSource;
    // The user's folder lies under the redirected data home, so it is known without reading the
    // real one.
    const QString userFolder = ownHome().filePath("data/poratta-keisan");
    // Nothing chosen: the user's folder, or kei2/ beside the program when it is there.
    auto inUse = teacher::classFolderInUse(std::nullopt, path("program"));
    EXPECT_EQ(inUse.source, FolderSource::UserFolder);
    EXPECT_EQ(inUse.folder, userFolder);
    // Only the presence of kei2/ beside the program switches the answer from the user's folder to
    // the program folder.
    ASSERT_TRUE(QDir(path("program")).mkdir("kei2"));
    inUse = teacher::classFolderInUse(std::nullopt, path("program"));
    EXPECT_EQ(inUse.source, FolderSource::ProgramFolder);
    EXPECT_EQ(inUse.folder, path("program"));
    // The saved class folder, then the environment, then the command line win.
    ASSERT_TRUE(storage::saveDataFolder(path("saved")));
    // Each step adds a source above the last: saved over the program folder, the environment over
    // saved, the command line over the environment.
    inUse = teacher::classFolderInUse(std::nullopt, path("program"));
    EXPECT_EQ(inUse.source, FolderSource::Saved);
    EXPECT_EQ(inUse.folder, path("saved"));
    qputenv(storage::kListsFolderVariable, QFile::encodeName(path("environment")));
    inUse = teacher::classFolderInUse(std::nullopt, path("program"));
    EXPECT_EQ(inUse.source, FolderSource::Environment);
    EXPECT_EQ(inUse.folder, path("environment"));
    inUse = teacher::classFolderInUse(path("given"), path("program"));
    EXPECT_EQ(inUse.source, FolderSource::CommandLine);
    EXPECT_EQ(inUse.folder, path("given"));
    // The pupils' program reads the same saved setting.
    qunsetenv(storage::kListsFolderVariable);
    EXPECT_EQ(storage::chosenDataFolder(std::nullopt).folder, path("saved"));
}

TEST_F(ClassFolderTest, AnEnvironmentFolderThatIsNoTextIsRefusedNotReplaced) {
    ASSERT_TRUE(storage::saveDataFolder(path("saved")));
    // The value is bytes that do not read as text; the folder in use comes out empty with a
    // problem named, and the saved folder is not used in its place.
    qputenv(storage::kListsFolderVariable, QByteArray("/tmp/\xff\xfe"));
    const auto inUse = teacher::classFolderInUse(std::nullopt, path("program"));
    EXPECT_TRUE(inUse.folder.isEmpty());
    EXPECT_FALSE(inUse.problem.isEmpty());
}

TEST(ClassData, CountsDamagedLinesNamesThePupilsAndTellsAMissingFolder) {
    QTemporaryDir folder;
    ASSERT_TRUE(fixture::recordClass(folder.path()));
    const storage::AttemptLog log(folder.path());
    {
        QFile taro(log.fileOf("taro"));
        ASSERT_TRUE(taro.open(QIODevice::Append));
        // An unfinished line with no line end is appended to taro's file; it must be counted as
        // damaged, not read as a test.
        taro.write("2026-11-06 09:00:00,taro,,2,10,cut sho");
    }
    {
        // A pupil whose file holds no test yet is still one whose record can be erased.
        QFile empty(log.fileOf("jiro"));
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        // A file with the header alone makes jiro a pupil with no tests.
        empty.write(storage::recordFileHeader());
    }
    const teacher::ClassData data = teacher::loadClassData(folder.path());
    // Still the five recorded tests: the damaged line adds none.
    EXPECT_EQ(data.reading.attempts.size(), fixture::kTests.size());
    // The pupils come sorted by name, and jiro is among them though his file holds no test.
    EXPECT_EQ(data.pupils, QStringList({"hana", "jiro", "taro"}));
    // A pupil who typed a name for the top 10 (taro did in his last test) is shown with it in
    // full-width parentheses; jiro has none.
    EXPECT_EQ(data.pupilCaption("taro"), QStringLiteral("taro（たろう）"));
    EXPECT_EQ(data.pupilCaption("jiro"), QStringLiteral("jiro"));
    EXPECT_EQ(teacher::readingNotes(data), QStringList{QStringLiteral("こわれた行: 1")});

    // A folder that does not exist is flagged and gives exactly one note, which names the missing
    // folder.
    const teacher::ClassData missing = teacher::loadClassData(folder.filePath("nowhere"));
    EXPECT_TRUE(missing.folderMissing);
    ASSERT_EQ(teacher::readingNotes(missing).size(), 1);
    EXPECT_TRUE(
        teacher::readingNotes(missing)[0].startsWith(QStringLiteral("フォルダがありません")));
}

}  // namespace
