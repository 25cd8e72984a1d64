// SPDX-License-Identifier: GPL-3.0-or-later

// The lock of a list shared by several programs, on one machine or several:
// when it waits, when it is broken, and what it never does (hang on a FIFO,
// break a lock whose holder may still save, write without a lock).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <ctime>
#include <future>

#include "storage/ListLock.h"
#include "storage/RankingStore.h"
#include "support/FileBytes.h"

using storage::ListLock;
using storage::RankingStore;

namespace {

domain::RankingList oneResult(const QString& name) {
    domain::RankingList list = domain::defaultList();
    list[0] = {name, 3, 4, 90};
    return list;
}

// Sets the time a file was last changed, seconds ago.
void age(const QString& path, int seconds) {
    const timespec then{std::time(nullptr) - seconds, 0};
    const timespec times[2] = {then, then};
    ASSERT_EQ(
        ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// Runs body in a child process that then ends at once, as a killed program
// does: nothing it holds is let go by the program itself.
template <class Body>
void inKilledProgram(Body body) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
}

// Runs the call on another thread and fails (instead of hanging) when it does
// not return in time.
template <class Call>
auto withoutHanging(Call call) {
    auto running = std::async(std::launch::async, call);
    EXPECT_EQ(running.wait_for(std::chrono::seconds(20)), std::future_status::ready)
        << "the call hangs";
    return running.get();
}

class SharedList : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("kei2")));
        store.createMissing();
    }
    QString list() const { return store.pathFor(4); }
    QString lockFile() const { return list() + QStringLiteral(".lock"); }
    QStringList kei2Entries() const {
        return QDir(dir.filePath(QStringLiteral("kei2")))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
    // A short wait: what waiting longer changes is only when it gives up.
    RankingStore store{dir.path(), 300};
};

}  // namespace

TEST_F(SharedList, SecondProgramWaitsThenIsRefusedAndTold) {
    const ListLock held(list(), 0);
    ASSERT_EQ(held.state(), ListLock::State::Held);
    const ListLock second(list(), 100);
    EXPECT_EQ(second.state(), ListLock::State::Busy);
    EXPECT_FALSE(second.mayWrite());
    const auto outcome = store.saveResult(4, {100, 1, 0}, QStringLiteral("あ"));
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.problem, storage::SaveProblem::Busy);
    EXPECT_EQ(store.read(4).list, domain::defaultList());
}

// What is at the lock's name, and whether a save breaks it: only a lock
// whose holder provably stopped is broken.
struct LeftCase {
    const char* what;
    QByteArray text;  // the lock file's bytes; "" for none written
    int ageSeconds;
    bool broken;
};

void PrintTo(const LeftCase& c, std::ostream* out) { *out << c.what; }

class LockFileLeft : public SharedList, public ::testing::WithParamInterface<LeftCase> {};

TEST_P(LockFileLeft, IsBrokenOnlyWhenItsHolderProvablyStopped) {
    const LeftCase& c = GetParam();
    writeBytes(lockFile(), c.text);
    age(lockFile(), c.ageSeconds);
    EXPECT_EQ(store.write(4, oneResult(QStringLiteral("い"))), c.broken);
    EXPECT_EQ(store.read(4).list[0].name, c.broken ? QStringLiteral("い") : QString());
    if (!c.broken) {
        EXPECT_EQ(readBytes(lockFile()), c.text);
    }
}

namespace {

QByteArray lockText(const QByteArray& host, const QByteArray& boot, qint64 pid, qint64 time) {
    return "poratta-keisan list lock 1\nhost " + host + "\nboot " + boot + "\npid " +
           QByteArray::number(pid) + "\nstart -1\ntime " + QByteArray::number(time) + '\n';
}

QByteArray thisHost() {
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

QByteArray thisBoot() {
    QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

qint64 now() { return static_cast<qint64>(std::time(nullptr)); }

constexpr int kOld = ListLock::kStaleAfterSeconds + 60;

}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Locks, LockFileLeft,
    ::testing::Values(LeftCase{"another machine, just now",
                               lockText("another-pc", "b00t", 4242, now()), 0, false},
                      LeftCase{"this machine, its holder running",
                               lockText(thisHost(), thisBoot(), ::getpid(), now()), 0, false},
                      LeftCase{"empty, just now", QByteArray(), 0, false},
                      LeftCase{"this machine, another boot",
                               lockText(thisHost(), "earlier-boot", 1, now()), 0, false},
                      LeftCase{"another machine, long ago",
                               lockText("another-pc", "b00t", 4242, now() - kOld), kOld, true},
                      LeftCase{"empty, long ago", QByteArray(), kOld, true}),
    [](const auto& info) {
        std::string name;
        for (const char* at = info.param.what; *at; ++at)
            name += std::isalnum(static_cast<unsigned char>(*at)) ? *at : '_';
        return name;
    });

// A program killed while it held the lock: the next save on this machine
// sees that its holder no longer runs and breaks it at once.
TEST_F(SharedList, LockOfAKilledProgramOnThisMachineIsBroken) {
    inKilledProgram([&] {
        static ListLock* leaked = new ListLock(list(), 0);  // never let go
        (void)leaked;
    });
    ASSERT_TRUE(QFile::exists(lockFile()));
    EXPECT_TRUE(withoutHanging([&] { return store.write(4, oneResult(QStringLiteral("う"))); }));
    EXPECT_FALSE(QFile::exists(lockFile()));
}

// A program killed in the middle of writing a list in place: the lock it
// left holds the bytes it was writing, and whoever breaks the lock finishes
// the write, so the list is never left torn.
TEST_F(SharedList, WriteInPlaceCutShortIsFinishedWhenItsLockIsBroken) {
    ASSERT_TRUE(store.write(4, oneResult(QStringLiteral("ながい　なまえの　こども"))));
    const QByteArray meant = *storage::encodeRankingList(oneResult(QStringLiteral("え")));
    inKilledProgram([&] {
        static ListLock* leaked = new ListLock(list(), 0);
        leaked->notePendingWrite(meant);
        // Written, but not yet cut to length.
        QFile file(list());
        if (file.open(QIODevice::ReadWrite)) file.write(meant);
    });
    ASSERT_NE(readBytes(list()), meant);
    store.removeLeftovers();  // the next start
    EXPECT_EQ(readBytes(list()), meant);
    EXPECT_EQ(kei2Entries().size(), 22) << qPrintable(kei2Entries().join(' '));
}

// Anyone who may write the shared folder can put a FIFO at the lock's name:
// neither a save nor start-up may wait on it. It is no lock, and is removed.
TEST_F(SharedList, FifoAtTheLockNeverHangs) {
    const QByteArray fifo = QFile::encodeName(lockFile());
    ASSERT_EQ(::mkfifo(fifo.constData(), 0666), 0);
    withoutHanging([&] {
        store.removeLeftovers();
        return 0;
    });
    ASSERT_EQ(::mkfifo(fifo.constData(), 0666), 0);
    EXPECT_TRUE(withoutHanging([&] { return store.write(4, oneResult(QStringLiteral("お"))); }));
    EXPECT_EQ(store.read(4).list[0].name, QStringLiteral("お"));
    EXPECT_EQ(kei2Entries().size(), 22) << qPrintable(kei2Entries().join(' '));
}

// A lock file takes the list's group and permissions, whatever the pupil's
// umask, so the other pupils of the group can read who holds it.
TEST_F(SharedList, LockFileHasTheListsGroupAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the list to a group";
    ASSERT_EQ(::chown(QFile::encodeName(list()).constData(), 0, 1234), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(list()).constData(), 0660), 0);
    const mode_t before = ::umask(077);
    const ListLock held(list(), 0);
    ::umask(before);
    ASSERT_EQ(held.state(), ListLock::State::Held);
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(lockFile()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0660u);
    EXPECT_EQ(info.st_gid, 1234u);
}

// A read-only kei2/ with lists the pupils may write: no lock file can be
// made, so the list itself is locked, on a disk that keeps such locks for
// every program; a second program waits for it as for a lock file.
TEST_F(SharedList, ReadOnlyFolderLocksTheListItself) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as a pupil";
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(list()).constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath(QStringLiteral("kei2"))).constData(), 0555),
              0);
    ASSERT_EQ(::setegid(65534), 0);
    ASSERT_EQ(::seteuid(65534), 0);
    {
        const ListLock held(list(), 0);
        EXPECT_EQ(held.state(), ListLock::State::HeldOnList);
        const ListLock second(list(), 100);
        EXPECT_EQ(second.state(), ListLock::State::Busy);
    }
    EXPECT_TRUE(store.write(4, oneResult(QStringLiteral("か"))));
    ::seteuid(0);
    ::setegid(0);
    EXPECT_EQ(store.read(4).list[0].name, QStringLiteral("か"));
}
