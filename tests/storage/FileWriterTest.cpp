// SPDX-License-Identifier: GPL-3.0-or-later

// The one writer of files: what it refuses or fails at leaves everything as it was, and is told
// in words a user understands. Every program writes through it, so these cases stand for the
// lists, the record, the worksheets and the teacher's exports alike.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "storage/FileWriter.h"
#include "support/ActingUser.h"
#include "support/SmallDisk.h"

namespace {

using storage::Links;
using storage::WriteFailure;

constexpr uid_t kOrdinaryUser = 65534;  // "nobody", present on every system
constexpr uid_t kAnotherUser = 1234;

bool runningAsRoot() { return ::geteuid() == 0; }

QByteArray native(const QString& path) { return QFile::encodeName(path); }

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What is in a folder, hidden entries too, but the filler of a full disk.
QStringList entriesOf(const QString& folder) {
    QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    entries.removeAll(QStringLiteral(".filler"));
    return entries;
}

// What a user may meet where a file is to be written.
enum class Place {
    FullDisk,         // an older file on a disk with no room for the new bytes
    FullDiskNewFile,  // no file yet, on a disk with no room
    Fifo,             // a named pipe
    Device,           // a device node
    LinkToDevice,     // a symbolic link to /dev/null
    DanglingLink,     // a symbolic link to nothing
    Folder,           // a folder
    LinkToFolder,     // a symbolic link to a folder
    MissingFolder,    // a folder that is not there
    ReadOnlyFolder,   // no file yet, in a folder the user may not write
    ReadOnlyFile,     // the user's own file, made read-only
    OthersFile,       // another user's file, which the user may not write
};

struct FailureCase {
    const char* name;
    Place place;
    WriteFailure failure;
    std::optional<int> error;  // the errno told, where it says more than the failure
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class WriterFails : public ::testing::TestWithParam<FailureCase> {
  protected:
    void SetUp() override {
        // The folder the file goes in, reachable by an ordinary user.
        ASSERT_EQ(::chmod(native(top.path()).constData(), 0755), 0);
        ASSERT_TRUE(QDir(top.path()).mkdir(QStringLiteral("place")));
        folder = top.filePath(QStringLiteral("place"));
        path = QDir(folder).filePath(QStringLiteral("sheets.pdf"));
    }

    // Makes the place; a reason to skip where this system cannot make it.
    std::optional<QString> prepare(Place place) {
        switch (place) {
            case Place::FullDisk:
                disk.emplace(folder, 256);
                if (!disk->mounted()) return disk->why();
                if (!writeBytes(path, oldBytes)) return QStringLiteral("no file on the disk");
                disk->fill(1);  // room for a page, far less than the new bytes
                return std::nullopt;
            case Place::FullDiskNewFile:
                disk.emplace(folder, 256);
                if (!disk->mounted()) return disk->why();
                disk->fill(1);
                return std::nullopt;
            case Place::Fifo:
                EXPECT_EQ(::mkfifo(native(path).constData(), 0600), 0);
                return std::nullopt;
            case Place::Device:
                if (::mknod(native(path).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
                    return QStringLiteral("a device node can be made by root alone");
                }
                return std::nullopt;
            case Place::LinkToDevice:
                EXPECT_TRUE(QFile::link(QStringLiteral("/dev/null"), path));
                return std::nullopt;
            case Place::DanglingLink:
                EXPECT_TRUE(QFile::link(QDir(folder).filePath(QStringLiteral("gone/away")), path));
                return std::nullopt;
            case Place::Folder:
                EXPECT_TRUE(QDir(folder).mkdir(QStringLiteral("sheets.pdf")));
                return std::nullopt;
            case Place::LinkToFolder:
                EXPECT_TRUE(QDir(folder).mkdir(QStringLiteral("class")));
                EXPECT_TRUE(QFile::link(QDir(folder).filePath(QStringLiteral("class")), path));
                return std::nullopt;
            case Place::MissingFolder:
                path = QDir(folder).filePath(QStringLiteral("missing/sheets.pdf"));
                return std::nullopt;
            case Place::ReadOnlyFolder:
                return actingOn({{folder, ownUser(), 0555}});
            case Place::ReadOnlyFile:
                if (!writeBytes(path, oldBytes)) return QStringLiteral("no file");
                return actingOn({{folder, ownUser(), 0755}, {path, ownUser(), 0444}});
            case Place::OthersFile:
                if (!root) return QStringLiteral("needs root to give a file away");
                if (!writeBytes(path, oldBytes)) return QStringLiteral("no file");
                return actingOn({{folder, ownUser(), 0777}, {path, kAnotherUser, 0644}});
        }
        return QStringLiteral("unknown place");
    }

    // Who writes: an ordinary user where the test runs as root, for root may write anything.
    uid_t ownUser() const { return root ? kOrdinaryUser : ::geteuid(); }

    struct Owned {
        QString path;
        uid_t owner;
        mode_t mode;
    };

    // Gives the entries their owners (where the test may) and modes, then acts as the user.
    std::optional<QString> actingOn(std::initializer_list<Owned> entries) {
        for (const Owned& entry : entries) {
            const QByteArray at = native(entry.path);
            if (root && ::chown(at.constData(), entry.owner, entry.owner) != 0) {
                return QStringLiteral("files cannot be given to other users here");
            }
            if (::chmod(at.constData(), entry.mode) != 0) return QStringLiteral("no chmod");
        }
        if (root) user.emplace(kOrdinaryUser, kOrdinaryUser);
        return std::nullopt;
    }

    const bool root = runningAsRoot();
    QTemporaryDir top;
    QString folder;
    QString path;
    const QByteArray oldBytes = QByteArray(3000, 'o');
    std::optional<SmallDisk> disk;
    std::optional<ActingUser> user;
};

TEST_P(WriterFails, TellsWhyAndLeavesEverythingAsItWas) {
    const FailureCase& c = GetParam();
    if (const auto why = prepare(c.place)) GTEST_SKIP() << why->toStdString();
    if (user && !user->ok()) GTEST_SKIP() << "cannot act as another user here";
    struct stat before {};
    const bool existed = ::lstat(native(path).constData(), &before) == 0;
    const QStringList entriesBefore = entriesOf(folder);

    const storage::WriteOutcome outcome =
        storage::replaceFile(path, QByteArray(64 * 1024, 'n'), {.links = Links::Followed});

    EXPECT_EQ(outcome.failure, c.failure);
    if (c.error) {
        EXPECT_EQ(outcome.error, *c.error) << std::strerror(outcome.error);
    }
    user.reset();
    struct stat after {};
    EXPECT_EQ(::lstat(native(path).constData(), &after) == 0, existed);
    if (existed) {
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_uid, before.st_uid);
        if (S_ISREG(after.st_mode)) {
            EXPECT_EQ(bytesOf(path), oldBytes);
        }
    }
    EXPECT_EQ(entriesOf(folder), entriesBefore) << "nothing is left beside it";
}

INSTANTIATE_TEST_SUITE_P(
    Places, WriterFails,
    ::testing::Values(
        FailureCase{"FullDisk", Place::FullDisk, WriteFailure::CannotWrite, ENOSPC},
        FailureCase{"FullDiskNewFile", Place::FullDiskNewFile, WriteFailure::CannotWrite, ENOSPC},
        FailureCase{"Fifo", Place::Fifo, WriteFailure::NotRegularFile, std::nullopt},
        FailureCase{"Device", Place::Device, WriteFailure::NotRegularFile, std::nullopt},
        FailureCase{"LinkToDevice", Place::LinkToDevice, WriteFailure::NotRegularFile,
                    std::nullopt},
        FailureCase{"DanglingLink", Place::DanglingLink, WriteFailure::NotRegularFile,
                    std::nullopt},
        FailureCase{"Folder", Place::Folder, WriteFailure::IsFolder, EISDIR},
        FailureCase{"LinkToFolder", Place::LinkToFolder, WriteFailure::IsFolder, EISDIR},
        FailureCase{"MissingFolder", Place::MissingFolder, WriteFailure::CannotCreate, ENOENT},
        FailureCase{"ReadOnlyFolder", Place::ReadOnlyFolder, WriteFailure::CannotCreate, EACCES},
        FailureCase{"ReadOnlyFile", Place::ReadOnlyFile, WriteFailure::NotWritable, EACCES},
        FailureCase{"OthersFile", Place::OthersFile, WriteFailure::NotWritable, EACCES}),
    [](const auto& info) { return std::string(info.param.name); });

// A link to a regular file is followed where the caller says so (a teacher's link to the class
// folder's export) and refused where it does not (a list), never replaced by a file.
TEST(WriterLinks, AreFollowedToARegularFileOnlyWhereAsked) {
    struct Case {
        Links links;
        WriteFailure failure;
        QByteArray fileBytes;
    };
    for (const Case& c : {Case{Links::Followed, WriteFailure::None, "new"},
                          Case{Links::Refused, WriteFailure::NotRegularFile, "old"}}) {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("class.csv"));
        const QString link = folder.filePath(QStringLiteral("link.csv"));
        ASSERT_TRUE(writeBytes(file, "old"));
        ASSERT_TRUE(QFile::link(file, link));
        EXPECT_EQ(storage::replaceFile(link, "new", {.links = c.links}).failure, c.failure);
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(bytesOf(file), c.fileBytes);
        EXPECT_EQ(entriesOf(folder.path()), (QStringList{"class.csv", "link.csv"}));
    }
}

// The words a user reads, in both languages of the command line.
TEST(WriteFailureWords, SayWhyInTheUsersLanguage) {
    struct Case {
        QString path;
        storage::WriteOutcome outcome;
        const char* english;
        const char* japanese;
    };
    const std::vector<Case> cases = {
        {"/class/a.pdf",
         {WriteFailure::IsFolder, EISDIR},
         "cannot write /class/a.pdf: it is a folder",
         "/class/a.pdf に書きこめません: フォルダです"},
        {"/class/a.pdf",
         {WriteFailure::NotRegularFile, 0},
         "cannot write /class/a.pdf: it is not a regular file (a device, a pipe, or a link to "
         "none)",
         "/class/a.pdf に書きこめません: ふつうのファイルではありません（デバイス、パイプ、"
         "行き先のないリンクなど）"},
        {"/class/a.pdf",
         {WriteFailure::NotWritable, EACCES},
         "cannot write /class/a.pdf: Permission denied",
         "/class/a.pdf に書きこめません: 書きこむ権限がありません"},
        {"/class/a.pdf",
         {WriteFailure::CannotWrite, ENOSPC},
         "cannot write /class/a.pdf: No space left on device",
         "/class/a.pdf に書きこめません: ディスクがいっぱいです"},
        {"/class/a.pdf",
         {WriteFailure::CannotCreate, ENOENT},
         "cannot write /class/a.pdf: No such file or directory",
         "/class/a.pdf に書きこめません: そのフォルダがありません"},
        {"-",
         {WriteFailure::IsTerminal, 0},
         "cannot write standard output: standard output is a terminal (use a pipe or a file)",
         "標準出力 に書きこめません: 標準出力が端末です（パイプかファイルにしてください）"},
        {"-",
         {WriteFailure::CannotWrite, EPIPE},
         "cannot write standard output: Broken pipe",
         "標準出力 に書きこめません: 読み手がいなくなりました"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            storage::describeWriteFailure(c.path, c.outcome, domain::MessageLanguage::English),
            QString::fromUtf8(c.english));
        EXPECT_EQ(
            storage::describeWriteFailure(c.path, c.outcome, domain::MessageLanguage::Japanese),
            QString::fromUtf8(c.japanese));
    }
}

// Rows appended one after another follow each other line by line, with no empty line between
// them (a spreadsheet would show one between every two tests); a row cut short before (a power
// cut) gets a line break of its own first, so the next row is not glued to it.
TEST(AppendedRows, FollowEachOtherWithoutEmptyLines) {
    struct Case {
        const char* name;
        std::optional<QByteArray> before;  // nothing: no file yet
        QByteArray after;
    };
    const storage::RowFile file{"head\r\n", "\r\n", 0600};
    const std::vector<Case> cases = {
        {"new file", std::nullopt, "head\r\nrow 1\r\nrow 2\r\n"},
        {"whole rows", QByteArray("head\r\nrow 0\r\n"), "head\r\nrow 0\r\nrow 1\r\nrow 2\r\n"},
        {"a row cut short", QByteArray("head\r\nrow 0,3,"),
         "head\r\nrow 0,3,\r\nrow 1\r\nrow 2\r\n"},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("rows.csv"));
        if (c.before) {
            QFile existing(path);
            ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
            existing.write(*c.before);
        }
        EXPECT_TRUE(storage::appendRow(path, "row 1\r\n", file).ok()) << c.name;
        EXPECT_TRUE(storage::appendRow(path, "row 2\r\n", file).ok()) << c.name;
        EXPECT_EQ(bytesOf(path), c.after) << c.name;
    }
}

}  // namespace
