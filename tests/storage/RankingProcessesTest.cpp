// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "storage/RankingStore.h"
#include "support/FileBytes.h"

using domain::RankingList;
using domain::RankingRecord;
using storage::RankingStore;

namespace {

class SharedKei2 : public ::testing::Test {
  protected:
    void SetUp() override {
        needApplication();
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("kei2")));
        store.createMissing();
    }
    QStringList kei2Entries() const {
        return QDir(dir.filePath(QStringLiteral("kei2")))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
    RankingStore store{dir.path()};
};

}  // namespace

// Several programs save into one list at the same moment (a class on a
// shared folder): every result is kept, each where the placement rule puts it.
TEST_F(SharedKei2, ResultsSavedAtOnceAreAllKept) {
    constexpr int kPrograms = 8;
    const QStringList names = {"あ", "い", "う", "え", "お", "か", "き", "く"};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(store.erase(7));
        std::vector<std::unique_ptr<QProcess>> programs;
        for (int i = 0; i < kPrograms; ++i) {
            auto program = std::make_unique<QProcess>();
            // Scores 100, 90, ... with times that differ, so the order is known.
            program->start(QStringLiteral(RANKING_SAVE_HELPER),
                           {"save", dir.path(), "7", QString::number(100 - 10 * (i % 4)),
                            QString::number(i), "30", names[i]});
            programs.push_back(std::move(program));
        }
        for (auto& program : programs) {
            ASSERT_TRUE(program->waitForStarted(30000));
            ASSERT_TRUE(program->waitForFinished(30000));
            EXPECT_EQ(program->exitCode(), 0) << program->readAllStandardError().toStdString();
        }
        const auto outcome = store.read(7);
        ASSERT_TRUE(outcome.clean);
        // Best first: by score, then by time.
        RankingList expected = domain::defaultList();
        std::vector<int> order(kPrograms);
        for (int i = 0; i < kPrograms; ++i) order[static_cast<std::size_t>(i)] = i;
        std::stable_sort(order.begin(), order.end(), [](int a, int b) {
            return (a % 4) != (b % 4) ? (a % 4) < (b % 4) : a < b;
        });
        for (std::size_t k = 0; k < order.size(); ++k) {
            const int i = order[k];
            expected[k] = RankingRecord{names[i], static_cast<std::int16_t>(i), 30,
                                        static_cast<std::int16_t>(100 - 10 * (i % 4))};
        }
        for (std::size_t k = 0; k < 10; ++k) {
            EXPECT_EQ(outcome.list[k].name, expected[k].name) << "place " << k + 1;
            EXPECT_EQ(outcome.list[k], expected[k]) << "place " << k + 1;
        }
    }
}

// The two ways a list is written: a new file renamed over it, or, where a
// new file would lose what the list has (here a second name of the same
// file), the list overwritten where it is.
enum class WritePath { Replace, InPlace };

class KilledSaves : public SharedKei2, public ::testing::WithParamInterface<WritePath> {};

// A save killed at any moment leaves the list exactly as it was or exactly
// as it was to be, never torn; start-up then clears what the kills left (and
// finishes a write in place that a kill cut short).
TEST_P(KilledSaves, LeaveOldOrNewBytes) {
    const bool inPlace = GetParam() == WritePath::InPlace;
    constexpr int kKills = 300;
    RankingList a = domain::defaultList();
    RankingList b = domain::defaultList();
    for (std::size_t i = 0; i < 10; ++i) {
        a[i] = {QStringLiteral("あいうえお").left(static_cast<qsizetype>(i % 5) + 1),
                static_cast<std::int16_t>(i), 10, 100};
        b[i] = {
            QStringLiteral("かきくけこさしすせそたちつてと").left(14 - static_cast<qsizetype>(i)),
            static_cast<std::int16_t>(i), 20, 90};
    }
    const QByteArray bytesA = *storage::encodeRankingList(a);
    const QByteArray bytesB = *storage::encodeRankingList(b);
    ASSERT_NE(bytesA.size(), bytesB.size());  // writing A over B shrinks the file
    const QString fileA = dir.filePath(QStringLiteral("a.txt"));
    const QString fileB = dir.filePath(QStringLiteral("b.txt"));
    writeBytes(fileA, bytesA);
    writeBytes(fileB, bytesB);
    ASSERT_TRUE(store.write(3, a));
    const QString secondName = dir.filePath(QStringLiteral("t2a3-link.txt"));
    if (inPlace) {
        ASSERT_TRUE(::link(QFile::encodeName(store.pathFor(3)).constData(),
                           QFile::encodeName(secondName).constData()) == 0);
    }

    // Kills land anywhere in the first few saves: the wait is drawn up to
    // three times what one save takes here.
    QElapsedTimer saveClock;
    saveClock.start();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(store.write(3, i % 2 ? a : b));
    const int saveUs = static_cast<int>(saveClock.nsecsElapsed() / 5000);
    ASSERT_TRUE(store.write(3, a));
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> delayUs(0, 3 * saveUs + 200);
    int seenA = 0, seenB = 0, leftovers = 0, tornUntilStart = 0;
    QElapsedTimer clock;
    clock.start();
    for (int kill = 0; kill < kKills; ++kill) {
        QProcess program;
        program.start(QStringLiteral(RANKING_SAVE_HELPER),
                      {"cycle", dir.path(), "3", fileA, fileB});
        ASSERT_TRUE(program.waitForReadyRead(30000));
        QThread::usleep(static_cast<unsigned long>(delayUs(random)));
        ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
        ASSERT_TRUE(program.waitForFinished(30000));
        QByteArray now = readBytes(store.pathFor(3));
        if (now != bytesA && now != bytesB) {
            // Only a write in place can be cut between its two steps; the
            // next program to start finishes it.
            ++tornUntilStart;
            EXPECT_TRUE(inPlace) << "kill " << kill << ": " << now.size() << " bytes";
            store.removeLeftovers();
            now = readBytes(store.pathFor(3));
        }
        ASSERT_TRUE(now == bytesA || now == bytesB)
            << "kill " << kill << ": " << now.size() << " bytes";
        (now == bytesA ? seenA : seenB)++;
        if (kei2Entries().size() > 22) ++leftovers;
    }
    std::printf(
        "%s: %d kills in %lld ms (a save takes %d us): %d old, %d new, 0 torn; %d cut short "
        "until the next start, %d left litter\n",
        inPlace ? "in place" : "replaced", kKills, static_cast<long long>(clock.elapsed()), saveUs,
        seenA, seenB, tornUntilStart, leftovers);
    EXPECT_GT(seenA, 0);
    EXPECT_GT(seenB, 0);
    EXPECT_FALSE(QFile::exists(store.damagedCopyPath(3)));

    // The next start clears the litter, and the list still reads whole: as
    // it was, or, when the last kill cut short a write in place, as that
    // write was to leave it.
    const QByteArray last = readBytes(store.pathFor(3));
    store.removeLeftovers();
    EXPECT_EQ(kei2Entries().size(), 22) << qPrintable(kei2Entries().join(' '));
    const QByteArray after = readBytes(store.pathFor(3));
    if (inPlace) {
        EXPECT_TRUE(after == bytesA || after == bytesB);
        EXPECT_EQ(readBytes(secondName), after);  // still one file
    } else {
        EXPECT_EQ(after, last);
    }
    EXPECT_TRUE(store.read(3).clean);
}

INSTANTIATE_TEST_SUITE_P(BothWays, KilledSaves,
                         ::testing::Values(WritePath::Replace, WritePath::InPlace),
                         [](const auto& info) {
                             return info.param == WritePath::Replace ? "Replaced" : "InPlace";
                         });
