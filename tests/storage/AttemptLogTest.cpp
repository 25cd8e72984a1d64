// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "storage/AttemptLog.h"
#include "storage/RankingStore.h"
#include "support/FileBytes.h"
#include "support/SmallDisk.h"

using namespace domain;
using namespace storage;
using storage::attemptLine;
using storage::recordFileHeader;

namespace {

// Exercises AttemptLog, which keeps each pupil's attempts as rows in a file of its own under a
// records folder. The tests cover reading rows back, how logins become file names, file modes,
// refusing anything but plain files, erasing, rows cut short, helper processes writing at once or
// killed mid-write, a full disk and a read-only folder. Each test builds its attempts with
// attemptOf, which varies only the pupil and the clock seconds, so rows can be told apart and
// compared whole with the attempt that made them. Every write reports through RecordOutcome's
// recorded flag and problem text. Reads return the attempts plus a count of damaged lines.
Attempt attemptOf(const QString& pupil, int second) {
    Attempt attempt;
    attempt.date = QDate(2026, 12, 13);
    attempt.time = QTime(10, 0).addSecs(second);
    attempt.pupil = pupil;
    attempt.patternNo = 12;
    attempt.timeLimitMinutes = 10;
    attempt.score = 90;
    attempt.misses = 1;
    attempt.secondsUsed = 75;
    for (auto& problem : attempt.problems) {
        problem.fact = {8, Operation::Plus, 7};
        problem.correctAnswer = 15;
        problem.firstAnswer = 15;
    }
    attempt.problems[2].firstAnswer = 14;
    return attempt;
}

mode_t modeOf(const QString& path) {
    struct stat info {};
    // lstat does not follow a link, so the mode is the entry's own. The 07777 mask keeps the
    // setgid bit that the shared-folder case checks. A failed lstat gives 0, which matches no
    // expected mode.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Each test gets a fresh temporary folder. log is declared after data, so it is built after the
// folder exists and sees its path.
class RecordFolder : public ::testing::Test {
  protected:
    QTemporaryDir data;
    AttemptLog log{data.path()};
};

// recordName on the attempt at second 0 changes that stored row rather than adding one. That is
// why taro reads back two attempts, the first carrying the name, and readAll finds three: two for
// taro and one for hana.
TEST_F(RecordFolder, EachPupilHasAFileThatReadsBack) {
    ASSERT_TRUE(log.record(attemptOf(QStringLiteral("taro"), 0)).recorded);
    ASSERT_TRUE(log.record(attemptOf(QStringLiteral("hana"), 1)).recorded);
    Attempt named = attemptOf(QStringLiteral("taro"), 0);
    named.name = QStringLiteral("たろう");
    ASSERT_TRUE(log.recordName(named).recorded);
    ASSERT_TRUE(log.record(attemptOf(QStringLiteral("taro"), 2)).recorded);

    // pupils comes back ordered hana before taro, although taro was recorded first.
    EXPECT_EQ(log.pupils(), (QStringList{QStringLiteral("hana"), QStringLiteral("taro")}));
    const QByteArray taro = readBytes(log.fileOf(QStringLiteral("taro")));
    EXPECT_TRUE(taro.startsWith(recordFileHeader()));
    // Three writes to taro's file still leave a single header line.
    EXPECT_EQ(taro.count(recordFileHeader()), 1);
    const AttemptLog::Reading reading = log.readPupil(QStringLiteral("taro"));
    ASSERT_EQ(reading.record.attempts.size(), 2u);
    EXPECT_EQ(reading.record.attempts[0], named);
    EXPECT_EQ(reading.record.attempts[1], attemptOf(QStringLiteral("taro"), 2));
    EXPECT_EQ(log.readAll().record.attempts.size(), 3u);
}

// A login is never a path: whatever it holds, its file is one plain name in the records folder.
TEST_F(RecordFolder, LoginsBecomeSafeFileNames) {
    const struct {
        QString login;
        QString file;
    } cases[] = {
        {QStringLiteral("taro"), QStringLiteral("taro.csv")},
        {QStringLiteral("s.yamada-2"), QStringLiteral("s.yamada-2.csv")},
        {QStringLiteral("../../etc/x"), QStringLiteral("%2E.%2F..%2Fetc%2Fx.csv")},
        {QStringLiteral(".hidden"), QStringLiteral("%2Ehidden.csv")},
        {QStringLiteral("山田"), QStringLiteral("%E5%B1%B1%E7%94%B0.csv")},
        {QStringLiteral("a b"), QStringLiteral("a%20b.csv")},
    };
    // Each login must map to the expected name and also really produce that file in the records
    // folder. A leading dot and every slash are percent-escaped, so no login can reach above the
    // folder or hide its file.
    for (const auto& c : cases) {
        EXPECT_EQ(recordFileName(c.login), c.file);
        ASSERT_TRUE(log.record(attemptOf(c.login, 0)).recorded) << c.login.toStdString();
        EXPECT_TRUE(QFile::exists(QDir(recordsFolder(data.path())).filePath(c.file)));
    }
    QStringList logins = log.pupils();
    QStringList expected;
    for (const auto& c : cases) expected << c.login;
    // Both lists are sorted so the comparison does not depend on the order pupils returns. It
    // still checks that every escaped name decodes back to its login.
    logins.sort();
    expected.sort();
    EXPECT_EQ(logins, expected);
    // Only the records folder appears in the data folder, so no login created anything beside it.
    EXPECT_EQ(QDir(data.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("records")});
}

// Personal data: readable by the pupil alone, or by the class's group in a folder shared with it.
TEST_F(RecordFolder, NewRecordsAreForTheirOwnerOrTheClassGroup) {
    // The data folder is opened to 0755 first, so the 0700 checked next comes from AttemptLog and
    // is not inherited.
    ASSERT_EQ(::chmod(QFile::encodeName(data.path()).constData(), 0755), 0);
    ASSERT_TRUE(log.record(attemptOf(QStringLiteral("taro"), 0)).recorded);
    EXPECT_EQ(modeOf(recordsFolder(data.path())), 0700u);
    EXPECT_EQ(modeOf(log.fileOf(QStringLiteral("taro"))), 0600u);

    QTemporaryDir shared;
    // A setgid, group-writable folder stands for a class share. The records made in it keep the
    // setgid bit and group access but drop access for others, giving 02770 and 0660.
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 02775), 0);
    const AttemptLog classLog(shared.path());
    ASSERT_TRUE(classLog.record(attemptOf(QStringLiteral("hana"), 0)).recorded);
    EXPECT_EQ(modeOf(recordsFolder(shared.path())), 02770u);
    EXPECT_EQ(modeOf(classLog.fileOf(QStringLiteral("hana"))), 0660u);

    // A file the teacher opened up keeps what it was given.
    ASSERT_EQ(::chmod(QFile::encodeName(log.fileOf(QStringLiteral("taro"))).constData(), 0640), 0);
    // A second record appends to a file that already exists, and the test expects the file's 0640
    // mode to stay as it was.
    ASSERT_TRUE(log.record(attemptOf(QStringLiteral("taro"), 1)).recorded);
    EXPECT_EQ(modeOf(log.fileOf(QStringLiteral("taro"))), 0640u);
}

// Only plain files are records: a link or a FIFO at a pupil's path is left alone, at once.
TEST_F(RecordFolder, NothingButAPlainFileIsWritten) {
    // The records folder is made by hand so that the link and the FIFO can be placed at pupils'
    // file paths before any record is written.
    ASSERT_TRUE(QDir(data.path()).mkdir(QStringLiteral("records")));
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("precious"));
    QFile file(outside);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("precious\n");
    file.close();
    ASSERT_TRUE(QFile::link(outside, log.fileOf(QStringLiteral("linked"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(log.fileOf(QStringLiteral("piped"))).constData(), 0600),
              0);

    const RecordOutcome linked = log.record(attemptOf(QStringLiteral("linked"), 0));
    EXPECT_FALSE(linked.recorded);
    EXPECT_FALSE(linked.problem.isEmpty());
    EXPECT_EQ(readBytes(outside), QByteArray("precious\n"));
    // Opening a FIFO for writing with no reader blocks under POSIX. So a prompt false here shows
    // the FIFO was refused rather than opened.
    EXPECT_FALSE(log.record(attemptOf(QStringLiteral("piped"), 0)).recorded);
    EXPECT_FALSE(log.erasePupil(QStringLiteral("linked")).recorded);
    EXPECT_EQ(readBytes(outside), QByteArray("precious\n"));
    // Neither the link nor the FIFO is read as a record.
    EXPECT_TRUE(log.readAll().record.attempts.empty());
}

TEST_F(RecordFolder, ErasingAPupilLeavesTheOthers) {
    ASSERT_TRUE(log.record(attemptOf(QStringLiteral("taro"), 0)).recorded);
    ASSERT_TRUE(log.record(attemptOf(QStringLiteral("hana"), 0)).recorded);
    EXPECT_TRUE(log.erasePupil(QStringLiteral("taro")).recorded);
    EXPECT_EQ(log.pupils(), QStringList{QStringLiteral("hana")});
    // Once the file is gone, erasing again reports not recorded.
    EXPECT_FALSE(log.erasePupil(QStringLiteral("taro")).recorded);
}

// A row cut short (a power cut in the middle of a write) stays alone: the next row starts on a
// line of its own.
TEST_F(RecordFolder, ARowCutShortDoesNotTakeTheNextOne) {
    ASSERT_TRUE(log.record(attemptOf(QStringLiteral("taro"), 0)).recorded);
    QFile file(log.fileOf(QStringLiteral("taro")));
    ASSERT_TRUE(file.open(QIODevice::Append));
    // The first 40 bytes of a row are appended with no line end, as an interrupted write would
    // leave them.
    file.write(attemptLine(attemptOf(QStringLiteral("taro"), 1)).left(40));
    file.close();
    ASSERT_TRUE(log.record(attemptOf(QStringLiteral("taro"), 2)).recorded);
    const AttemptLog::Reading reading = log.readPupil(QStringLiteral("taro"));
    ASSERT_EQ(reading.record.attempts.size(), 2u);
    EXPECT_EQ(reading.record.attempts[1], attemptOf(QStringLiteral("taro"), 2));
    // The fragment counts as one damaged line and the following row reads back whole.
    EXPECT_EQ(reading.record.damagedLines, 1);
}

// The helper program's path is taken from the RECORD_APPEND_HELPER macro.
QString helperProgram() { return QStringLiteral(RECORD_APPEND_HELPER); }

// Pupils recording at the same moment, on their own files or (one login shared by a class) on the
// same file: every test is there, whole.
TEST_F(RecordFolder, ProgramsRecordingAtOnceKeepEveryTest) {
    // class appears twice, so two processes append to the same file at once.
    const QStringList pupils{QStringLiteral("taro"), QStringLiteral("hana"),
                             QStringLiteral("class"), QStringLiteral("class")};
    std::vector<std::unique_ptr<QProcess>> programs;
    for (const QString& pupil : pupils) {
        auto program = std::make_unique<QProcess>();
        // The arguments are the data folder, the login and a row count. The expected 150 rows per
        // pupil, and 300 for class, follow from that count.
        program->start(helperProgram(), {data.path(), pupil, QStringLiteral("150")});
        programs.push_back(std::move(program));
    }
    for (auto& program : programs) {
        ASSERT_TRUE(program->waitForFinished(60000));
        EXPECT_EQ(program->exitCode(), 0) << program->readAllStandardError().toStdString();
    }
    for (const QString& pupil : {QStringLiteral("taro"), QStringLiteral("hana")}) {
        const AttemptLog::Reading reading = log.readPupil(pupil);
        EXPECT_EQ(reading.record.attempts.size(), 150u);
        EXPECT_EQ(reading.record.damagedLines, 0);
    }
    const AttemptLog::Reading shared = log.readPupil(QStringLiteral("class"));
    EXPECT_EQ(shared.record.attempts.size(), 300u);
    EXPECT_EQ(shared.record.damagedLines, 0);
    // Both class processes may find the file missing, yet the header is written only once.
    EXPECT_EQ(readBytes(log.fileOf(QStringLiteral("class"))).count(recordFileHeader()), 1);
}

// A program killed while it records loses at most the row it was writing.
TEST_F(RecordFolder, AKillLosesAtMostTheRowBeingWritten) {
    // Five rounds kill a helper after 30, 47, 64, 81 and 98 ms, so the kill lands at different
    // points of its writing.
    for (int round = 0; round < 5; ++round) {
        QProcess program;
        program.start(helperProgram(),
                      {data.path(), QStringLiteral("taro"), QStringLiteral("100000")});
        ASSERT_TRUE(program.waitForStarted());
        QThread::msleep(30 + 17 * round);
        ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
        program.waitForFinished();
    }
    ASSERT_TRUE(log.record(attemptOf(QStringLiteral("taro"), 0)).recorded);
    const AttemptLog::Reading reading = log.readPupil(QStringLiteral("taro"));
    // Each kill can cut at most one row short, so five kills allow at most five damaged lines.
    EXPECT_LE(reading.record.damagedLines, 5);
    ASSERT_FALSE(reading.record.attempts.empty());
    // The row recorded after the kills reads back whole as the last attempt, so no fragment left
    // by a kill swallowed it.
    EXPECT_EQ(reading.record.attempts.back(), attemptOf(QStringLiteral("taro"), 0));
    EXPECT_EQ(readBytes(log.fileOf(QStringLiteral("taro"))).count(recordFileHeader()), 1);
}

// A full disk: the test is told as not recorded, no half row is left, and the lists beside it
// are not touched.
TEST(RecordOnAFullDisk, IsToldAndTouchesNothingElse) {
    QTemporaryDir dir;
    SmallDisk disk(dir.path(), 512);
    // The test is skipped when the small disk cannot be mounted, and the reason is reported.
    if (!disk.mounted()) GTEST_SKIP() << qPrintable(disk.why());
    const storage::RankingStore lists(dir.path());
    // The ranking lists are created so the test can check that a failed record leaves them
    // untouched.
    lists.createMissing();
    const AttemptLog log(dir.path());
    // Rows until the next one needs a page of its own: a row that still fits into the file's last
    // page is written even on a full disk.
    const qint64 rowSize = attemptLine(attemptOf(QStringLiteral("taro"), 0)).size();
    int rows = 0;
    do {
        // rows++ leaves rows equal to the number of attempts written, so the later attempts use
        // second rows and the file should end with rows + 1 attempts. The loop goes on while the
        // file's last page still has room for another row. Were a page 4096 bytes and a row 100
        // bytes, the loop would stop once size % 4096 reached 3996.
        ASSERT_TRUE(log.record(attemptOf(QStringLiteral("taro"), rows++)).recorded);
    } while (QFileInfo(log.fileOf(QStringLiteral("taro"))).size() % SmallDisk::kPage <
             SmallDisk::kPage - rowSize);
    QList<QByteArray> listBytes;
    // Byte copies of the lists for patterns 1 to 22 are taken before the disk is filled.
    for (int pattern = 1; pattern <= 22; ++pattern) listBytes << readBytes(lists.pathFor(pattern));
    const QByteArray before = readBytes(log.fileOf(QStringLiteral("taro")));

    disk.fill();
    const RecordOutcome outcome = log.record(attemptOf(QStringLiteral("taro"), rows));
    EXPECT_FALSE(outcome.recorded);
    EXPECT_FALSE(outcome.problem.isEmpty());
    // A new pupil needs a new file and new space, so it fails too.
    EXPECT_FALSE(log.record(attemptOf(QStringLiteral("hana"), 1)).recorded);
    // The file is unchanged byte for byte, so a refused row left no partial bytes behind.
    EXPECT_EQ(readBytes(log.fileOf(QStringLiteral("taro"))), before);
    for (int pattern = 1; pattern <= 22; ++pattern) {
        EXPECT_EQ(readBytes(lists.pathFor(pattern)), listBytes[pattern - 1]) << pattern;
    }

    // Once space is freed, recording works again. The file then holds exactly rows + 1 whole
    // attempts and no damaged line.
    disk.empty();
    EXPECT_TRUE(log.record(attemptOf(QStringLiteral("taro"), rows)).recorded);
    EXPECT_EQ(log.readPupil(QStringLiteral("taro")).record.attempts.size(), std::size_t(rows) + 1);
    EXPECT_EQ(log.readPupil(QStringLiteral("taro")).record.damagedLines, 0);
}

// A folder that cannot be written (a read-only share): told, and nothing else happens.
TEST(RecordInAReadOnlyFolder, IsTold) {
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.path());
    bool mounted = false;
    // Root ignores permission bits, so chmod alone would not stop it writing. Under root a
    // read-only tmpfs is mounted over the folder instead.
    if (::geteuid() == 0) {
        mounted = ::mount("tmpfs", path.constData(), "tmpfs", MS_RDONLY, "size=64k") == 0;
        if (!mounted) GTEST_SKIP() << "a read-only folder cannot be made here";
    } else {
        ASSERT_EQ(::chmod(path.constData(), 0555), 0);
    }
    const AttemptLog log(dir.path());
    const RecordOutcome outcome = log.record(attemptOf(QStringLiteral("taro"), 0));
    EXPECT_FALSE(outcome.recorded);
    // The problem text must name the folder so the user can tell where recording failed.
    EXPECT_TRUE(outcome.problem.contains(dir.path())) << outcome.problem.toStdString();
    EXPECT_TRUE(log.readAll().record.attempts.empty());
    // Unmounting and restoring a writable mode let QTemporaryDir remove the folder afterwards.
    if (mounted) ::umount2(path.constData(), MNT_DETACH);
    ::chmod(path.constData(), 0700);
}

}  // namespace
