// SPDX-License-Identifier: GPL-3.0-or-later

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <future>
#include <optional>

#include "domain/Patterns.h"
#include "storage/RankingStore.h"
#include "storage/ShiftJis.h"
#include "support/FileBytes.h"
#include "support/RankingSample.h"
#include "support/SmallDisk.h"

using domain::RankingList;
using domain::RankingRecord;
using storage::RankingStore;

namespace {

using rankinglists::defaultFileBytes;
using rankinglists::sampleList;

using rankinglists::sampleBytes;
using rankinglists::sampleWithLine;

// A program folder with kei2/ in it.
class RankingFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("kei2")));
    }
    QString file(int pattern) const { return store.pathFor(pattern); }

    QTemporaryDir dir;
    storage::RankingStore store{dir.path()};
};

}  // namespace

namespace domain {
// Records show as text when a test fails.
void PrintTo(const RankingRecord& r, std::ostream* out) {
    *out << '"' << r.name.toStdString() << "\" " << r.minutes << ':' << r.seconds << ' ' << r.score;
}
}  // namespace domain

TEST_F(RankingFolder, WriteThenReadGivesTheSameBytesAndRecords) {
    ASSERT_TRUE(store.write(105, sampleList()));
    EXPECT_TRUE(file(105).endsWith(QStringLiteral("/kei2/t2a105.txt")));
    EXPECT_EQ(readBytes(file(105)), sampleBytes());
    const auto outcome = store.read(105);
    EXPECT_TRUE(outcome.complete());
    EXPECT_EQ(outcome.list, sampleList());
}

TEST_F(RankingFolder, MissingFileReadsAsEmptyEntries) {
    const auto outcome = store.read(7);
    EXPECT_FALSE(outcome.opened);
    EXPECT_EQ(outcome.list, domain::defaultList());
}

TEST_F(RankingFolder, FailedWriteLeavesTheOldFileWhole) {
    ASSERT_TRUE(store.write(3, sampleList()));
    // A name that cannot be stored, then a folder in the way of the file.
    RankingList bad = domain::defaultList();
    bad[0].name = QStringLiteral("😀");
    EXPECT_FALSE(store.write(3, bad));
    EXPECT_EQ(readBytes(file(3)), sampleBytes());

    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("kei2/t2a4.txt")));
    EXPECT_FALSE(store.write(4, sampleList()));
    EXPECT_FALSE(store.erase(4));
}

TEST_F(RankingFolder, WriteFailsWithoutTheKei2Folder) {
    ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("kei2")));
    EXPECT_FALSE(store.write(0, sampleList()));
    EXPECT_FALSE(QDir(dir.path()).exists(QStringLiteral("kei2")));
}

TEST_F(RankingFolder, EraseResetsOnlyThatPattern) {
    for (int pattern : domain::kPatternNumbers) ASSERT_TRUE(store.write(pattern, sampleList()));
    ASSERT_TRUE(store.erase(108));
    for (int pattern : domain::kPatternNumbers) {
        EXPECT_EQ(readBytes(file(pattern)), pattern == 108 ? defaultFileBytes() : sampleBytes())
            << pattern;
    }
}

// Start-up creates the files when the first is missing, without ever wiping
// a list that already holds results.
TEST_F(RankingFolder, StartupCreatesAllTwentyTwoDefaultFiles) {
    store.createMissing();
    const QStringList files = QDir(dir.filePath(QStringLiteral("kei2"))).entryList(QDir::Files);
    EXPECT_EQ(files.size(), 22);
    for (int pattern : domain::kPatternNumbers) {
        EXPECT_EQ(readBytes(file(pattern)), defaultFileBytes()) << pattern;
    }
    EXPECT_FALSE(QFile::exists(file(12)));
}

TEST_F(RankingFolder, StartupKeepsExistingListsWhenTheFirstIsMissing) {
    ASSERT_TRUE(store.write(110, sampleList()));
    store.createMissing();
    EXPECT_EQ(readBytes(file(110)), sampleBytes());
    EXPECT_EQ(readBytes(file(0)), defaultFileBytes());
}

TEST_F(RankingFolder, StartupTouchesNothingWhenTheFirstExists) {
    struct Case {
        const char* what;
        QByteArray first;
    };
    for (const Case& c : {Case{"a list", sampleBytes()}, Case{"empty", QByteArray()}}) {
        SCOPED_TRACE(c.what);
        writeBytes(file(0), c.first);
        store.createMissing();
        EXPECT_EQ(readBytes(file(0)), c.first);
        EXPECT_EQ(QDir(dir.filePath(QStringLiteral("kei2"))).entryList(QDir::Files).size(), 1);
        QFile::remove(file(0));
    }
}

TEST_F(RankingFolder, StartupCreatesNothingWithoutKei2) {
    ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("kei2")));
    store.createMissing();
    EXPECT_FALSE(QDir(dir.path()).exists(QStringLiteral("kei2")));
}

// Before a list that was not read whole and clean is replaced, its bytes are
// kept once beside it; the save goes on, and the copy is never read as a list.
TEST_F(RankingFolder, DamagedListIsKeptOnceBeforeItIsReplaced) {
    const QByteArray damaged = sampleWithLine(6, "12abc");
    writeBytes(file(2), damaged);
    ASSERT_TRUE(store.write(2, sampleList()));
    EXPECT_EQ(readBytes(file(2)), sampleBytes());
    EXPECT_EQ(readBytes(store.damagedCopyPath(2)), damaged);
    EXPECT_TRUE(store.damagedCopyPath(2).endsWith(QStringLiteral("/kei2/t2a2.txt.damaged")));

    // A second damaged list does not replace the first copy.
    writeBytes(file(2), "other damage");
    ASSERT_TRUE(store.erase(2));
    EXPECT_EQ(readBytes(store.damagedCopyPath(2)), damaged);
    // A sound list is replaced without a copy.
    ASSERT_TRUE(store.write(3, sampleList()));
    ASSERT_TRUE(store.erase(3));
    EXPECT_FALSE(QFile::exists(store.damagedCopyPath(3)));
}

// A link in kei2/ is neither followed nor replaced, and the save is refused.
TEST_F(RankingFolder, SymbolicLinkIsNeitherFollowedNorReplaced) {
    const QString outside = dir.filePath(QStringLiteral("outside.txt"));
    writeBytes(outside, "precious\n");
    ASSERT_TRUE(QFile::link(outside, file(3)));
    EXPECT_FALSE(store.write(3, sampleList()));
    EXPECT_FALSE(store.erase(3));
    EXPECT_EQ(readBytes(outside), QByteArray("precious\n"));
    EXPECT_TRUE(QFileInfo(file(3)).isSymLink());
    // A dangling link is not made into a file either.
    ASSERT_TRUE(QFile::remove(outside));
    EXPECT_FALSE(store.write(3, sampleList()));
    EXPECT_FALSE(QFile::exists(outside));
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("kei2")))
                  .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("t2a3.txt")});
}

// Only regular files are read: a FIFO would block the program for good.
TEST_F(RankingFolder, FifoIsNeitherReadNorReplaced) {
    const QByteArray fifo = QFile::encodeName(file(5));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0666), 0);
    auto reading = std::async(std::launch::async, [&] { return store.read(5); });
    if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Let the stuck reader go before failing.
        const int unblock = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
        if (unblock >= 0) ::close(unblock);
        FAIL() << "reading a FIFO blocks";
    }
    const auto outcome = reading.get();
    EXPECT_FALSE(outcome.opened);
    EXPECT_EQ(outcome.list, domain::defaultList());
    EXPECT_FALSE(store.write(5, sampleList()));
    struct stat info {};
    ASSERT_EQ(::lstat(fifo.constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// Start-up clears what killed saves left: their temporary files and locks,
// never a list, a kept copy or another file.
TEST_F(RankingFolder, LeftoversOfKilledSavesAreRemoved) {
    ASSERT_TRUE(store.write(0, sampleList()));
    for (const char* name : {"t2a0.txt.Ab12Cd", "t2a105.txt.zzzzzz", "t2a0.txt.damaged",
                             "t2a0.txt.old", "notes.txt", "t2a12.txt.Ab12Cd", "t2a0.txt.erased"}) {
        writeBytes(dir.filePath(QStringLiteral("kei2/") + QLatin1String(name)), "x");
    }
    store.removeLeftovers();
    QStringList left = QDir(dir.filePath(QStringLiteral("kei2"))).entryList(QDir::Files);
    left.sort();
    EXPECT_EQ(left, (QStringList{"notes.txt", "t2a0.txt", "t2a0.txt.damaged", "t2a0.txt.erased",
                                 "t2a0.txt.old", "t2a12.txt.Ab12Cd"}));
    EXPECT_EQ(readBytes(file(0)), sampleBytes());
}

namespace {

bool runningAsRoot() { return ::geteuid() == 0; }

// Acts as another user for a while (the test runs as root): file permissions
// count again, as they do for a pupil.
class ActingUser {
  public:
    ActingUser(uid_t uid, gid_t gid) { ok_ = ::setegid(gid) == 0 && ::seteuid(uid) == 0; }
    ~ActingUser() {
        ::seteuid(0);
        ::setegid(0);
    }
    bool ok() const { return ok_; }

  private:
    bool ok_ = false;
};

struct FileShape {
    uid_t uid;
    gid_t gid;
    mode_t mode;
};

FileShape shapeOf(const QString& path) {
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return {info.st_uid, info.st_gid, info.st_mode & 07777};
}

// False where the system does not let root give files to other users (a
// container without those user ids).
bool shape(const QString& path, const FileShape& s) {
    const QByteArray native = QFile::encodeName(path);
    return ::chown(native.constData(), s.uid, s.gid) == 0 &&
           ::chmod(native.constData(), s.mode) == 0;
}

}  // namespace

// Pupils' accounts share the lists through a group: a save keeps the file's
// owner, group and permissions, and works where overwriting the file would:
// a folder the pupil may not create files in, a file another pupil owns.
struct SharedCase {
    const char* what;
    FileShape folder;  // kei2/
    FileShape list;    // kei2/t2a1.txt
    uid_t pupil;       // who saves (0: root itself)
    gid_t pupilGroup;
};

void PrintTo(const SharedCase& c, std::ostream* out) { *out << c.what; }

class SharedFolder : public RankingFolder, public ::testing::WithParamInterface<SharedCase> {};

TEST_P(SharedFolder, SaveKeepsOwnerGroupAndPermissions) {
    if (!runningAsRoot()) GTEST_SKIP() << "needs root to give files to other users";
    const SharedCase& c = GetParam();
    ASSERT_TRUE(store.write(1, sampleList()));
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    if (!shape(dir.filePath(QStringLiteral("kei2")), c.folder) || !shape(file(1), c.list))
        GTEST_SKIP() << "files cannot be given to other users here";
    RankingList changed = sampleList();
    changed[5] = {QStringLiteral("たろう"), 3, 4, 50};
    const bool copyPossible = (c.folder.mode & 0222) != 0;
    {
        std::optional<ActingUser> pupil;
        if (c.pupil != 0) {
            pupil.emplace(c.pupil, c.pupilGroup);
            if (!pupil->ok()) GTEST_SKIP() << "cannot act as another user here";
        }
        EXPECT_TRUE(store.write(1, changed));
        // The copy that undoes an erase needs a new file beside the list:
        // where the pupil may not create one, the list is not erased.
        EXPECT_EQ(store.erase(1), copyPossible);
        EXPECT_TRUE(store.write(1, changed));
    }
    EXPECT_EQ(readBytes(file(1)), *storage::encodeRankingList(changed));
    const FileShape now = shapeOf(file(1));
    EXPECT_EQ(now.uid, c.list.uid);
    EXPECT_EQ(now.gid, c.list.gid);
    EXPECT_EQ(now.mode, c.list.mode);
    // Nothing left beside the list but the erased list's copy, as shared as the list.
    QStringList expected{QStringLiteral("t2a1.txt")};
    if (copyPossible) {
        expected << QStringLiteral("t2a1.txt.erased");
        EXPECT_EQ(readBytes(store.erasedCopyPath(1)), *storage::encodeRankingList(changed));
        EXPECT_EQ(shapeOf(store.erasedCopyPath(1)).mode, c.list.mode);
    }
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("kei2"))).entryList(QDir::Files | QDir::Hidden),
              expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pupils, SharedFolder,
    ::testing::Values(
        SharedCase{"another owner", {0, 0, 0755}, {1234, 1234, 0640}, 0, 0},
        SharedCase{"read-only folder", {0, 0, 0555}, {0, 0, 0666}, 65534, 65534},
        SharedCase{"pupils of one group", {1001, 1234, 02770}, {1001, 1234, 0660}, 1002, 1234},
        SharedCase{
            "owner in a shared folder", {1001, 1234, 02770}, {1002, 1234, 0660}, 1002, 1234}),
    [](const auto& info) {
        QString name = QString::fromLatin1(info.param.what);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
        return name.toStdString();
    });

// An erase keeps the list it erased beside it; copying that back undoes it.
TEST_F(RankingFolder, EraseKeepsTheErasedListToUndoIt) {
    ASSERT_TRUE(store.write(7, sampleList()));
    ASSERT_EQ(::chmod(QFile::encodeName(file(7)).constData(), 0640), 0);
    ASSERT_TRUE(store.erase(7));
    EXPECT_EQ(readBytes(file(7)), defaultFileBytes());
    EXPECT_TRUE(store.erasedCopyPath(7).endsWith(QStringLiteral("/kei2/t2a7.txt.erased")));
    EXPECT_EQ(readBytes(store.erasedCopyPath(7)), sampleBytes());
    EXPECT_EQ(shapeOf(store.erasedCopyPath(7)).mode, 0640u);

    // Erasing the list again, now empty, keeps the copy of the list that held names.
    ASSERT_TRUE(store.erase(7));
    EXPECT_EQ(readBytes(store.erasedCopyPath(7)), sampleBytes());

    // The last list erased is the one kept.
    RankingList other = domain::defaultList();
    other[0] = {QStringLiteral("たろう"), 1, 2, 70};
    ASSERT_TRUE(store.write(7, other));
    ASSERT_TRUE(store.erase(7));
    EXPECT_EQ(readBytes(store.erasedCopyPath(7)), *storage::encodeRankingList(other));

    // Undone as README tells: the copy put back in the list's place.
    ASSERT_TRUE(QFile::remove(file(7)));
    ASSERT_TRUE(QFile::copy(store.erasedCopyPath(7), file(7)));
    EXPECT_EQ(store.read(7).list, other);
    // No copy beside a list that was never erased.
    EXPECT_FALSE(QFile::exists(store.erasedCopyPath(8)));
}

// Without a copy the erase could not be undone, so it is not done.
TEST_F(RankingFolder, EraseIsRefusedWhenItsCopyCannotBeKept) {
    ASSERT_TRUE(store.write(9, sampleList()));
    ASSERT_TRUE(QDir().mkpath(store.erasedCopyPath(9)));  // a folder in the copy's place
    EXPECT_FALSE(store.erase(9));
    EXPECT_EQ(readBytes(file(9)), sampleBytes());

    const QString outside = dir.filePath(QStringLiteral("outside.txt"));
    writeBytes(outside, "precious\n");
    ASSERT_TRUE(QFile::link(outside, store.erasedCopyPath(10)));
    ASSERT_TRUE(store.write(10, sampleList()));
    EXPECT_FALSE(store.erase(10));
    EXPECT_EQ(readBytes(file(10)), sampleBytes());
    EXPECT_EQ(readBytes(outside), QByteArray("precious\n"));
}

// A full disk: a save or erase is told as failed, and the list stays whole.
TEST(FullDisk, FailedSaveIsToldAndTheListStaysWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("kei2")));
    SmallDisk disk(dir.filePath(QStringLiteral("kei2")), 256);
    if (!disk.mounted()) GTEST_SKIP() << qPrintable(disk.why());
    const storage::RankingStore store(dir.path());
    store.createMissing();
    ASSERT_TRUE(store.write(4, sampleList()));
    disk.fill();

    RankingList changed = sampleList();
    changed[0].name = QStringLiteral("ながい　なまえの　こども");
    EXPECT_FALSE(store.write(4, changed));
    EXPECT_EQ(readBytes(store.pathFor(4)), sampleBytes());
    EXPECT_FALSE(store.erase(4));
    EXPECT_EQ(readBytes(store.pathFor(4)), sampleBytes());
    const auto saved = store.saveResult(4, {100, 1, 0}, QStringLiteral("あ"));
    EXPECT_FALSE(saved.saved);
    EXPECT_EQ(saved.list, sampleList());
    EXPECT_EQ(readBytes(store.pathFor(4)), sampleBytes());
    // No temporary file is left behind.
    QStringList left = QDir(dir.filePath(QStringLiteral("kei2"))).entryList(QDir::Files);
    EXPECT_EQ(left.size(), 22) << qPrintable(left.join(' '));

    disk.empty();
    EXPECT_TRUE(store.write(4, changed));
    EXPECT_EQ(readBytes(store.pathFor(4)), *storage::encodeRankingList(changed));
}

// A save places the result into the list as it is on disk at that moment:
// a result that other programs' saves pushed out of the ten is not written.
TEST_F(RankingFolder, SavePlacesIntoTheListAsItIsNow) {
    ASSERT_TRUE(store.write(9, sampleList()));
    auto outcome = store.saveResult(9, {90, 3, 0}, QStringLiteral("はな"));
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.rank, 2);
    EXPECT_EQ(outcome.list[1], (RankingRecord{QStringLiteral("はな"), 3, 0, 90}));
    EXPECT_EQ(readBytes(file(9)), *storage::encodeRankingList(outcome.list));

    RankingList full;
    full.fill({QStringLiteral("つよい"), 1, 0, 100});
    ASSERT_TRUE(store.write(9, full));
    outcome = store.saveResult(9, {90, 3, 0}, QStringLiteral("はな"));
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.rank, 0);
    EXPECT_EQ(outcome.list, full);
    EXPECT_EQ(readBytes(file(9)), *storage::encodeRankingList(full));
}

namespace {

RankingList tenNamedRecords() {
    RankingList list;
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i] = {QString(QChar(0x3042 + static_cast<int>(i))) + QStringLiteral("こ"),
                   static_cast<std::int16_t>(i + 1), 0, 100};
    }
    return list;
}

struct UserXattr {
    static bool set(const QString& path, const char* name, const QByteArray& value) {
        return ::lsetxattr(QFile::encodeName(path).constData(), name, value.constData(),
                           static_cast<size_t>(value.size()), 0) == 0;
    }
    static QByteArray get(const QString& path, const char* name) {
        char value[256];
        const ssize_t n =
            ::lgetxattr(QFile::encodeName(path).constData(), name, value, sizeof value);
        return n < 0 ? QByteArray() : QByteArray(value, n);
    }
};

// An access control list as the system stores it: the owner, the group and
// others from the mode, one more user, and the mask that limits them.
QByteArray accessListFor(uid_t extraUser, mode_t mode) {
    QByteArray bytes;
    const auto put32 = [&](quint32 v) { bytes.append(reinterpret_cast<const char*>(&v), 4); };
    const auto put16 = [&](quint16 v) { bytes.append(reinterpret_cast<const char*>(&v), 2); };
    const auto entry = [&](quint16 tag, quint16 permissions, quint32 id) {
        put16(tag);
        put16(permissions);
        put32(id);
    };
    constexpr quint32 kNoId = 0xFFFFFFFF;
    put32(2);                             // version
    entry(0x01, (mode >> 6) & 7, kNoId);  // owner
    entry(0x02, 6, extraUser);            // one more user, read and write
    entry(0x04, (mode >> 3) & 7, kNoId);  // group
    entry(0x10, 6, kNoId);                // mask
    entry(0x20, mode & 7, kNoId);         // others
    return bytes;
}

}  // namespace

// The case of a list with one line lost: the save keeps every other name.
TEST_F(RankingFolder, OneLostLineCostsOnlyItsRecordAtTheNextSave) {
    QList<QByteArray> lines = storage::encodeRankingList(tenNamedRecords())->split('\n');
    lines.removeAt(4 * 2 + 1);  // the minutes of the third record
    writeBytes(file(6), lines.join('\n'));
    const auto outcome = store.saveResult(6, {100, 0, 30}, QStringLiteral("はな"));
    ASSERT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.rank, 1);
    const RankingList now = store.read(6).list;
    int kept = 0;
    for (const RankingRecord& record : tenNamedRecords())
        kept += std::count(now.begin(), now.end(), record) > 0;
    EXPECT_EQ(kept, 8);  // the lost record's place, and the last one pushed out
    EXPECT_EQ(now[0].name, QStringLiteral("はな"));
    EXPECT_EQ(now[1], tenNamedRecords()[0]);
    EXPECT_EQ(now[4], tenNamedRecords()[3]);  // moved down one, as the rule says
}

// A list the pupil cannot read is never replaced by the little that is
// known of it: the save is refused and told, and the list stays as it is.
TEST_F(RankingFolder, UnreadableListIsNotReplaced) {
    if (!runningAsRoot()) GTEST_SKIP() << "needs root to act as a pupil";
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath(QStringLiteral("kei2"))).constData(), 0777),
              0);
    for (const mode_t mode : {mode_t{0000}, mode_t{0200}}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(store.write(7, tenNamedRecords()));
        ASSERT_EQ(::chmod(QFile::encodeName(file(7)).constData(), mode), 0);
        {
            ActingUser pupil(65534, 65534);
            ASSERT_TRUE(pupil.ok());
            const auto outcome = store.saveResult(7, {100, 0, 1}, QStringLiteral("あ"));
            EXPECT_FALSE(outcome.saved);
            EXPECT_EQ(outcome.problem, storage::SaveProblem::Unreadable);
            EXPECT_FALSE(store.erase(7));
        }
        EXPECT_EQ(readBytes(file(7)), *storage::encodeRankingList(tenNamedRecords()));
        EXPECT_EQ(shapeOf(file(7)).mode, mode);
        ASSERT_EQ(::chmod(QFile::encodeName(file(7)).constData(), 0644), 0);
    }
}

// A list the teacher made read-only stays so, though the folder would let
// a pupil rename a new file over it.
TEST_F(RankingFolder, ReadOnlyListIsNotReplaced) {
    if (!runningAsRoot()) GTEST_SKIP() << "needs root to act as a pupil";
    ASSERT_TRUE(store.write(8, sampleList()));
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    if (!shape(dir.filePath(QStringLiteral("kei2")), {0, 1234, 02775}) ||
        !shape(file(8), {0, 1234, 0444})) {
        GTEST_SKIP() << "files cannot be given to a group here";
    }
    {
        ActingUser pupil(1002, 1234);
        ASSERT_TRUE(pupil.ok());
        EXPECT_FALSE(store.write(8, tenNamedRecords()));
        EXPECT_FALSE(store.saveResult(8, {100, 0, 1}, QStringLiteral("あ")).saved);
    }
    EXPECT_EQ(readBytes(file(8)), sampleBytes());
    EXPECT_EQ(shapeOf(file(8)).mode, 0444u);
}

// What a new file would not carry over stays: an access control list (and
// the group bits, which show its mask, are not widened), the user's
// attributes, and a second name of the same file.
TEST_F(RankingFolder, AccessListAttributesAndLinksAreKept) {
    ASSERT_TRUE(store.write(9, sampleList()));
    const QString secondName = dir.filePath(QStringLiteral("t2a9-copy-for-the-teacher.txt"));
    ASSERT_EQ(
        ::link(QFile::encodeName(file(9)).constData(), QFile::encodeName(secondName).constData()),
        0);
    ASSERT_EQ(::chmod(QFile::encodeName(file(9)).constData(), 0640), 0);
    if (!UserXattr::set(file(9), "user.class", "2-1") ||
        !UserXattr::set(file(9), "system.posix_acl_access", accessListFor(1005, 0640))) {
        GTEST_SKIP() << "this file system keeps no extended attributes";
    }
    const QByteArray accessList = UserXattr::get(file(9), "system.posix_acl_access");
    const mode_t mode = shapeOf(file(9)).mode;
    ASSERT_TRUE(store.write(9, tenNamedRecords()));
    ASSERT_TRUE(store.erase(9));
    ASSERT_TRUE(store.write(9, tenNamedRecords()));
    EXPECT_EQ(readBytes(file(9)), *storage::encodeRankingList(tenNamedRecords()));
    EXPECT_EQ(readBytes(secondName), readBytes(file(9)));
    EXPECT_EQ(UserXattr::get(file(9), "user.class"), QByteArray("2-1"));
    EXPECT_EQ(UserXattr::get(file(9), "system.posix_acl_access"), accessList);
    EXPECT_EQ(shapeOf(file(9)).mode, mode);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(file(9)).constData(), &info), 0);
    EXPECT_EQ(info.st_nlink, 2u);
}

// Each new damage is kept whole, however long the file, in the next
// numbered copy, with the list's permissions; the same damage is kept once,
// and the copies are bounded in number.
TEST_F(RankingFolder, EveryNewDamageIsKeptWholeWithTheListsMode) {
    const QByteArray big = sampleWithLine(6, "12abc") + QByteArray(2 << 20, 'z');
    writeBytes(file(2), big);
    ASSERT_EQ(::chmod(QFile::encodeName(file(2)).constData(), 0640), 0);
    ASSERT_TRUE(store.write(2, sampleList()));
    EXPECT_EQ(readBytes(store.damagedCopyPath(2)), big);
    EXPECT_EQ(shapeOf(store.damagedCopyPath(2)).mode, 0640u);

    // The same damage again is not copied again; another one is.
    writeBytes(file(2), big);
    ASSERT_TRUE(store.erase(2));
    EXPECT_FALSE(QFile::exists(store.damagedCopyPath(2, 2)));
    for (int damage = 2; damage <= 12; ++damage) {
        writeBytes(file(2), "damage " + QByteArray::number(damage));
        ASSERT_TRUE(store.write(2, sampleList()));
    }
    EXPECT_EQ(readBytes(store.damagedCopyPath(2, 2)), QByteArray("damage 2"));
    EXPECT_EQ(readBytes(store.damagedCopyPath(2, 10)), QByteArray("damage 10"));
    EXPECT_FALSE(QFile::exists(store.damagedCopyPath(2, 11)));
    EXPECT_EQ(readBytes(file(2)), sampleBytes());
}
