// SPDX-License-Identifier: GPL-3.0-or-later

// A class on one network folder: the folder is mounted three times through a
// FUSE file system of the tests' own (mirror-fs), which, like a network file
// system without a lock service, keeps flock() apart per mount. Thirty
// pupils save at the same moment, ten on each mount, round after round; no
// place may be lost, no list torn, and each pupil is told the truth.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "storage/RankingStore.h"
#include "support/FileBytes.h"

using domain::RankingList;
using domain::RankingRecord;
using storage::RankingStore;

namespace {

dev_t deviceOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_dev : 0;
}

// One folder mounted at several places, each mount its own mirror-fs.
class Mounts {
  public:
    Mounts(const QString& folder, const QStringList& places, bool links) : places_(places) {
        if (::geteuid() != 0) {
            why_ = QStringLiteral("mounting needs root");
            return;
        }
        if (::access("/dev/fuse", R_OK | W_OK) != 0) {
            why_ = QStringLiteral("no /dev/fuse here");
            return;
        }
        for (const QString& place : places) {
            QDir().mkpath(place);
            auto program = std::make_unique<QProcess>();
            program->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            program->start(QStringLiteral(MIRROR_FS),
                           links ? QStringList{folder, place}
                                 : QStringList{QStringLiteral("--no-links"), folder, place});
            programs_.push_back(std::move(program));
        }
        QElapsedTimer clock;
        clock.start();
        for (const QString& place : places) {
            const dev_t before = deviceOf(QFileInfo(place).absolutePath());
            while (deviceOf(place) == before && clock.elapsed() < 10000) QThread::msleep(20);
            if (deviceOf(place) == before) {
                why_ = QStringLiteral("FUSE cannot be mounted here");
                return;
            }
        }
        mounted_ = true;
    }
    ~Mounts() {
        for (const QString& place : places_)
            ::umount2(QFile::encodeName(place).constData(), MNT_DETACH);
        for (auto& program : programs_) {
            if (!program->waitForFinished(5000)) program->kill();
            program->waitForFinished(5000);
        }
    }
    Mounts(const Mounts&) = delete;
    Mounts& operator=(const Mounts&) = delete;

    bool mounted() const { return mounted_; }
    QString why() const { return why_; }

  private:
    QStringList places_;
    std::vector<std::unique_ptr<QProcess>> programs_;
    bool mounted_ = false;
    QString why_;
};

struct Pupil {
    QString folder;  // the mount the pupil's program uses
    int pattern;
    RankingRecord result;
    uid_t uid = 0;
    gid_t gid = 0;
    bool saved = false;  // what the pupil was told
};

// What a run of rounds found.
struct Figures {
    int saves = 0;
    int toldSaved = 0;
    int toldNotSaved = 0;
    int placesChecked = 0;
    int placesLost = 0;  // a place a result told saved should hold, holding another
    int torn = 0;        // a list that does not read back whole and clean
    int untrue = 0;      // a result told not saved that is in a list, or one no pupil saved
    void print(const char* what) const {
        std::printf(
            "%s: %d saves, %d told saved, %d told not saved; %d places checked, %d lost, %d torn "
            "lists, %d untrue\n",
            what, saves, toldSaved, toldNotSaved, placesChecked, placesLost, torn, untrue);
        std::fflush(stdout);
    }
};

bool better(const RankingRecord& a, const RankingRecord& b) {
    if (a.score != b.score) return a.score > b.score;
    if (a.minutes != b.minutes) return a.minutes < b.minutes;
    return a.seconds < b.seconds;
}

// Starts every pupil's save, lets them all go at once, and waits for them.
void saveAtOnce(std::vector<Pupil>& pupils, const QString& gate, const QString& umask) {
    std::vector<std::unique_ptr<QProcess>> programs;
    for (const Pupil& pupil : pupils) {
        auto program = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("RANKING_HELPER_GATE"), gate);
        if (pupil.uid != 0)
            environment.insert(QStringLiteral("RANKING_HELPER_USER"),
                               QStringLiteral("%1:%2").arg(pupil.uid).arg(pupil.gid));
        if (!umask.isEmpty()) environment.insert(QStringLiteral("RANKING_HELPER_UMASK"), umask);
        program->setProcessEnvironment(environment);
        program->start(QStringLiteral(RANKING_SAVE_HELPER),
                       {"save", pupil.folder, QString::number(pupil.pattern),
                        QString::number(pupil.result.score), QString::number(pupil.result.minutes),
                        QString::number(pupil.result.seconds), pupil.result.name});
        programs.push_back(std::move(program));
    }
    for (auto& program : programs) ASSERT_TRUE(program->waitForStarted(30000));
    QFile(gate).open(QIODevice::WriteOnly);
    for (std::size_t i = 0; i < programs.size(); ++i) {
        ASSERT_TRUE(programs[i]->waitForFinished(120000));
        ASSERT_EQ(programs[i]->exitStatus(), QProcess::NormalExit);
        const int code = programs[i]->exitCode();
        ASSERT_TRUE(code == 0 || code == 1) << programs[i]->readAllStandardError().toStdString();
        pupils[i].saved = code == 0;
    }
    QFile::remove(gate);
}

// Checks the lists against what the pupils were told.
void judge(const RankingStore& store, const std::vector<Pupil>& pupils,
           const std::vector<int>& patterns, const std::vector<RankingList>& before,
           Figures& figures) {
    for (std::size_t p = 0; p < patterns.size(); ++p) {
        const int pattern = patterns[p];
        const QByteArray bytes = readBytes(store.pathFor(pattern));
        const auto outcome = storage::decodeRankingList(bytes);
        if (!outcome.clean) ++figures.torn;
        // The list as it was plus every result told saved, best first: the
        // results differ, so the order is known whatever order they came in.
        std::vector<RankingRecord> expected(before[p].begin(), before[p].end());
        for (const Pupil& pupil : pupils)
            if (pupil.pattern == pattern && pupil.saved) expected.push_back(pupil.result);
        std::stable_sort(expected.begin(), expected.end(), better);
        for (std::size_t k = 0; k < 10; ++k) {
            ++figures.placesChecked;
            if (!(outcome.list[k] == expected[k])) ++figures.placesLost;
        }
        for (const Pupil& pupil : pupils) {
            const bool inList = std::find(outcome.list.begin(), outcome.list.end(), pupil.result) !=
                                outcome.list.end();
            if (pupil.pattern == pattern && !pupil.saved && inList) ++figures.untrue;
        }
    }
    for (const Pupil& pupil : pupils) (pupil.saved ? figures.toldSaved : figures.toldNotSaved)++;
    figures.saves += static_cast<int>(pupils.size());
}

QString nameFor(int i) {
    // Two hiragana, different for every pupil of a run.
    return QString(QChar(0x3042 + i % 80)) + QChar(0x3042 + i / 80);
}

enum class Folder { Writable, ReadOnly };

struct RunCase {
    const char* what;
    Folder folder;
    bool throughMounts;
    bool pupilsOfOneGroup;  // other users with umask 077, else root
    bool allMayBeSaved;     // where a lock can be taken, every save must get through
    bool links = true;      // the file system makes hard links
};

void PrintTo(const RunCase& c, std::ostream* out) { *out << c.what; }

class SharedMount : public ::testing::TestWithParam<RunCase> {};

TEST_P(SharedMount, ThirtyPupilsAtOnceLoseNothingAndAreToldTheTruth) {
    const RunCase& c = GetParam();
    needApplication();
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to mount and to act as pupils";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString share = dir.filePath(QStringLiteral("share"));
    ASSERT_TRUE(QDir().mkpath(share + QStringLiteral("/kei2")));
    const RankingStore server(share);
    server.createMissing();
    constexpr gid_t kClass = 1234;
    const QByteArray kei2 = QFile::encodeName(share + QStringLiteral("/kei2"));
    if (c.pupilsOfOneGroup) {
        // The class's folder: the teacher's, shared with the class's group,
        // new files taking its group.
        ASSERT_EQ(::chown(kei2.constData(), 1001, kClass), 0);
        ASSERT_EQ(::chmod(kei2.constData(), 02770), 0);
    }
    const std::vector<int> patterns = {1, 2};
    for (int pattern : patterns) {
        const QByteArray list = QFile::encodeName(server.pathFor(pattern));
        ASSERT_EQ(::chown(list.constData(), 1001, kClass), 0);
        ASSERT_EQ(::chmod(list.constData(), c.folder == Folder::ReadOnly ? 0666 : 0660), 0);
    }
    if (c.folder == Folder::ReadOnly) {
        ASSERT_EQ(::chmod(kei2.constData(), 0555), 0);
    }

    QStringList places;
    for (int m = 0; m < 3; ++m) places << dir.filePath(QStringLiteral("machine%1").arg(m + 1));
    std::unique_ptr<Mounts> mounts;
    if (c.throughMounts) {
        mounts = std::make_unique<Mounts>(share, places, c.links);
        if (!mounts->mounted()) GTEST_SKIP() << qPrintable(mounts->why());
    }

    constexpr int kPupils = 30;
    constexpr int kRounds = 4;
    std::mt19937 random(20261213);
    Figures figures;
    QElapsedTimer clock;
    clock.start();
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        std::vector<RankingList> before;
        for (int pattern : patterns) before.push_back(server.read(pattern).list);
        std::vector<Pupil> pupils;
        for (int i = 0; i < kPupils; ++i) {
            Pupil pupil;
            pupil.folder = c.throughMounts ? places[i % 3] : share;
            pupil.pattern = patterns[static_cast<std::size_t>(i) % patterns.size()];
            // Results all different (the minutes tell them apart), so the
            // right order is known; the scores drawn, so some are pushed out.
            pupil.result = {nameFor(round * kPupils + i), static_cast<std::int16_t>(i),
                            static_cast<std::int16_t>(random() % 60),
                            static_cast<std::int16_t>(10 * (random() % 11))};
            if (c.pupilsOfOneGroup) {
                pupil.uid = static_cast<uid_t>(1001 + i % 3);
                pupil.gid = kClass;
            } else if (c.folder == Folder::ReadOnly) {
                pupil.uid = 65534;
                pupil.gid = 65534;
            }
            pupils.push_back(pupil);
        }
        saveAtOnce(pupils, dir.filePath(QStringLiteral("go")),
                   c.pupilsOfOneGroup ? QStringLiteral("077") : QString());
        if (HasFatalFailure()) return;
        judge(server, pupils, patterns, before, figures);
    }
    figures.print(c.what);
    std::printf("  %d rounds in %lld ms\n", kRounds, static_cast<long long>(clock.elapsed()));
    EXPECT_EQ(figures.placesLost, 0);
    EXPECT_EQ(figures.torn, 0);
    EXPECT_EQ(figures.untrue, 0);
    if (c.allMayBeSaved) {
        EXPECT_EQ(figures.toldNotSaved, 0);
    }
    // Nothing left behind but the lists.
    const QStringList left =
        QDir(QString::fromLocal8Bit(kei2))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    EXPECT_EQ(left.size(), 22) << qPrintable(left.join(' '));
    if (c.folder == Folder::ReadOnly) ::chmod(kei2.constData(), 0755);
}

INSTANTIATE_TEST_SUITE_P(
    Class, SharedMount,
    ::testing::Values(RunCase{"three mounts", Folder::Writable, true, false, true},
                      RunCase{"three mounts, pupils of one group with umask 077", Folder::Writable,
                              true, true, true},
                      // Locks made in one step (O_EXCL) where no hard link can be made.
                      RunCase{"three mounts without hard links", Folder::Writable, true, false,
                              true, false},
                      // No lock file can be made, and the mounts carry no lock on the list:
                      // every save is refused and told, none made unlocked.
                      RunCase{"three mounts, read-only kei2", Folder::ReadOnly, true, false, false},
                      // On the local disk the list itself is locked: all get through.
                      RunCase{"local disk, read-only kei2", Folder::ReadOnly, false, false, true}),
    [](const auto& info) {
        std::string name;
        for (const char* at = info.param.what; *at; ++at)
            name += std::isalnum(static_cast<unsigned char>(*at)) ? *at : '_';
        return name;
    });

}  // namespace
