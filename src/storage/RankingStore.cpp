// SPDX-License-Identifier: GPL-3.0-or-later

#include "storage/RankingStore.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "domain/PatternCatalogue.h"
#include "domain/Patterns.h"
#include "storage/DurableFile.h"
#include "storage/FileWriter.h"
#include "storage/ListLock.h"

namespace storage {

namespace {

// How many damaged lists are kept beside one list.
constexpr int kMaxDamagedCopies = 10;

// "<list>.XXXXXX", six letters or digits: a temporary file of a save; also
// "<list>.lock.XXXXXX" and "<list>.lock.break.XXXXXX", those of its lock and
// of the lock's breaking.
bool isTemporaryOf(const QString& entry, const QString& list) {
    constexpr qsizetype kSuffix = 6;
    if (!entry.startsWith(list) || entry.size() < list.size() + 1 + kSuffix) return false;
    const QStringView middle =
        QStringView(entry).sliced(list.size(), entry.size() - list.size() - kSuffix);
    if (middle != u"." && middle != u".lock." && middle != u".lock.break.") return false;
    for (const QChar c : QStringView(entry).right(kSuffix)) {
        const char16_t u = c.unicode();
        const bool alnum =
            (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
        if (!alnum) return false;
    }
    return true;
}

}  // namespace

RankingStore::RankingStore(QString dataFolder, int lockWaitMs)
    : folder_(std::move(dataFolder)), lockWaitMs_(lockWaitMs) {}

QString RankingStore::pathFor(int patternNo) const {
    const domain::Pattern* pattern = domain::findPattern(patternNo);
    // A number that is no pattern has no list; it is given a name of the lists' shape all the
    // same, inside kei2/, so that a mistaken call never reaches another file.
    const QString name =
        pattern != nullptr ? QString::fromLatin1(pattern->listFile.data(), pattern->listFile.size())
                           : QStringLiteral("t2a%1.txt").arg(patternNo);
    return QDir(folder_).filePath(QStringLiteral("kei2/") + name);
}

void RankingStore::createMissing() const {
    if (!QFileInfo(QDir(folder_).filePath(QStringLiteral("kei2"))).isDir()) return;
    QFile first(pathFor(0));
    if (first.exists()) return;  // present, readable or not: nothing to create
    // All at once: a first start pays one sync of the lists' bytes and one of
    // the folder, not two per list. Nothing there is replaced, so no lock is
    // needed: a save that comes first keeps its list.
    const QByteArray empty = *storage::encodeRankingList(domain::defaultList());
    QList<NewFile> files;
    for (int pattern : domain::kPatternNumbers) files.append({pathFor(pattern), empty});
    const QList<bool> made = createFilesOnce(files);
    for (qsizetype i = 0; i < made.size(); ++i) {
        // What could not be made that way is written one by one, as a save writes.
        const int pattern = domain::kPatternNumbers[static_cast<std::size_t>(i)];
        if (!made[i] && !QFileInfo::exists(pathFor(pattern))) write(pattern, domain::defaultList());
    }
}

ReadOutcome RankingStore::read(int patternNo) const { return readLocked(patternNo, nullptr); }

ReadOutcome RankingStore::readLocked(int patternNo, QByteArray* bytes) const {
    const FileBytes file = readRegularFile(pathFor(patternNo), storage::kMaxRankingListBytes);
    if (!file.bytes) {
        ReadOutcome outcome;
        outcome.missing = file.missing;
        return outcome;
    }
    if (bytes) *bytes = *file.bytes;
    ReadOutcome outcome;
    static_cast<storage::RankingListReading&>(outcome) = storage::decodeRankingList(*file.bytes);
    outcome.opened = true;
    if (file.tooLong) outcome.clean = false;
    return outcome;
}

QString RankingStore::damagedCopyPath(int patternNo, int number) const {
    const QString first = pathFor(patternNo) + QStringLiteral(".damaged");
    return number <= 1 ? first : first + QLatin1Char('.') + QString::number(number);
}

// Keeps the list as it is on disk, whole, in the first free numbered copy,
// unless a copy of the very same bytes is kept already.
void RankingStore::keepDamagedCopy(int patternNo) const {
    for (int number = 1; number <= kMaxDamagedCopies; ++number) {
        const QString copy = damagedCopyPath(patternNo, number);
        const QFileInfo info(copy);
        if (!info.exists() && !info.isSymLink()) {
            copyWholeFile(pathFor(patternNo), copy);
            return;
        }
        if (sameFileBytes(pathFor(patternNo), copy)) return;
    }
}

SaveProblem RankingStore::replaceLocked(int patternNo, const ReadOutcome& current,
                                        const domain::RankingList& list, ListLock& lock) const {
    const auto bytes = storage::encodeRankingList(list);
    if (!bytes || !isReplaceable(pathFor(patternNo))) return SaveProblem::NotWritten;
    // What could not be read whole is kept before it is replaced; if even
    // that cannot be written, the pupil's save still goes on.
    if (current.opened && !current.clean) keepDamagedCopy(patternNo);
    return storage::replaceFile(pathFor(patternNo), *bytes, {.lock = &lock}).ok()
               ? SaveProblem::None
               : SaveProblem::NotWritten;
}

// Runs change on the list as it is on disk (as read, and its bytes), with the
// list's lock held, and writes what it returns (nothing: no write).
template <class Change>
SaveProblem RankingStore::changeLocked(int patternNo, Change change) const {
    ListLock lock(pathFor(patternNo), lockWaitMs_);
    if (lock.state() == ListLock::State::Busy) return SaveProblem::Busy;
    if (!lock.mayWrite()) return SaveProblem::CannotLock;
    QByteArray original;
    const ReadOutcome current = readLocked(patternNo, &original);
    // A list that is there but cannot be read (no permission, a failing
    // disk) is never replaced by what little is known of it.
    if (!current.opened && !current.missing) return SaveProblem::Unreadable;
    const std::optional<domain::RankingList> list = change(current, original);
    if (!list) return SaveProblem::None;
    return replaceLocked(patternNo, current, *list, lock);
}

bool RankingStore::write(int patternNo, const domain::RankingList& list) const {
    if (!storage::encodeRankingList(list)) return false;
    return changeLocked(patternNo, [&](const ReadOutcome&, const QByteArray&) {
               return std::optional(list);
           }) == SaveProblem::None;
}

bool RankingStore::erase(int patternNo) const {
    bool kept = true;
    const SaveProblem problem = changeLocked(
        patternNo,
        [&](const ReadOutcome& current,
            const QByteArray& original) -> std::optional<domain::RankingList> {
            const bool alreadyEmpty = current.clean && current.list == domain::defaultList();
            if (original.isEmpty() || alreadyEmpty) return domain::defaultList();
            struct stat info {};
            const QByteArray native = QFile::encodeName(pathFor(patternNo));
            // No copy, no erase: a mistaken press must stay undoable.
            // A link in the list's place is never replaced, so nothing is copied through it.
            kept = ::lstat(native.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
                   storage::replaceFile(erasedCopyPath(patternNo), original,
                                        {.permissions = info.st_mode & 07777})
                       .ok();
            if (!kept) return std::nullopt;
            return domain::defaultList();
        });
    return problem == SaveProblem::None && kept;
}

SaveOutcome RankingStore::saveResult(int patternNo, const domain::NewResult& result,
                                     const QString& name) const {
    SaveOutcome outcome;
    domain::RankingList asRead = domain::defaultList();
    bool wasRead = false;
    outcome.problem = changeLocked(
        patternNo,
        [&](const ReadOutcome& current, const QByteArray&) -> std::optional<domain::RankingList> {
            asRead = current.list;
            wasRead = true;
            outcome.rank = domain::placeOf(current.list, result);
            if (outcome.rank == 0) return std::nullopt;
            domain::RankingList list = domain::placeResult(current.list, outcome.rank, result);
            domain::nameResult(list, outcome.rank, name);
            return list;
        });
    outcome.saved = outcome.problem == SaveProblem::None;
    if (!outcome.saved) {
        outcome.rank = 0;
        outcome.list = wasRead ? asRead : read(patternNo).list;
    } else if (outcome.rank != 0) {
        outcome.list = domain::placeResult(asRead, outcome.rank, result);
        domain::nameResult(outcome.list, outcome.rank, name);
    } else {
        outcome.list = asRead;
    }
    return outcome;
}

void RankingStore::removeLeftovers() const {
    const QDir kei2(QDir(folder_).filePath(QStringLiteral("kei2")));
    if (!kei2.exists()) return;
    const QStringList entries = kei2.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (int pattern : domain::kPatternNumbers) {
        const QString list = QFileInfo(pathFor(pattern)).fileName();
        const QString erasedCopy = QFileInfo(erasedCopyPath(pattern)).fileName();
        QStringList stale;
        for (const QString& entry : entries) {
            // "t2a<N>.txt.erased" has a temporary's shape too, yet is the copy that undoes
            // an erase: it is never litter.
            if (!isTemporaryOf(entry, list) || entry == erasedCopy) continue;
            const QFileInfo info(kei2.filePath(entry));
            if (info.isFile() && !info.isSymLink()) stale.append(info.filePath());
        }
        const bool lockLeft = entries.contains(list + QStringLiteral(".lock")) ||
                              entries.contains(list + QStringLiteral(".lock.break"));
        if (stale.isEmpty() && !lockLeft) continue;
        // Holding the lock, no save of this list is under way: its
        // temporaries are litter, and the lock file goes when it is let go.
        // A lock left behind is broken by taking it (a write in place it was
        // making is finished then); one still held is left alone.
        const ListLock lock(pathFor(pattern), 0);
        if (!lock.mayWrite()) continue;
        for (const QString& path : stale) QFile::remove(path);
        ListLock::removeLeftBehindBreakLock(pathFor(pattern));
    }
}

}  // namespace storage
