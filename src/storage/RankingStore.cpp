// SPDX-License-Identifier: GPL-3.0-or-later

#include "storage/RankingStore.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "domain/PatternCatalogue.h"
#include "domain/Patterns.h"
#include "storage/DurableFile.h"
#include "storage/FileWriter.h"
#include "storage/ListLock.h"
#include "storage/ShiftJis.h"

namespace results {

namespace {

// Longer than any line the program writes (a 14-character name is 28 bytes).
constexpr qsizetype kMaxLineBytes = 256;
// How much of a file is read: a list is a few hundred bytes, so a damaged
// or foreign file never makes the program hold more than this.
constexpr qint64 kMaxFileBytes = 1 << 20;
// How many damaged lists are kept beside one list.
constexpr int kMaxDamagedCopies = 10;
const QByteArray kUtf8Mark("\xEF\xBB\xBF");
constexpr int kLinesPerRecord = 4;

QByteArray numberLine(std::int16_t value) {
    // A space in place of the sign for values from 0 up, a blank after.
    const QByteArray digits = QByteArray::number(value < 0 ? -static_cast<int>(value) : value);
    return (value < 0 ? QByteArray("-") : QByteArray(" ")) + digits + " \r\n";
}

// The lines of the data, without their line ends: CR LF, LF alone or CR
// alone (a file saved on another system). Neither byte is ever part of a
// Shift-JIS or UTF-8 character.
QList<QByteArrayView> splitLines(QByteArrayView data) {
    QList<QByteArrayView> lines;
    qsizetype at = 0;
    while (at < data.size()) {
        qsizetype end = at;
        while (end < data.size() && data[end] != '\r' && data[end] != '\n') ++end;
        lines.append(data.sliced(at, end - at));
        if (end < data.size() && data[end] == '\r' && end + 1 < data.size() &&
            data[end + 1] == '\n')
            ++end;
        at = end + 1;
    }
    return lines;
}

// A name line: leading ASCII spaces dropped, up to an ASCII comma.
QByteArrayView nameBytes(QByteArrayView line) {
    qsizetype start = 0;
    while (start < line.size() && line[start] == ' ') ++start;
    qsizetype end = line.indexOf(',', start);
    if (end < 0) end = line.size();
    return line.sliced(start, end - start);
}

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

bool isAscii(QByteArrayView bytes) {
    for (char c : bytes)
        if (static_cast<uchar>(c) >= 0x80) return false;
    return true;
}

std::optional<QString> fromUtf8(QByteArrayView bytes) {
    // A byte-order mark at the start of a name (a list marked twice) is kept as a character:
    // dropped, it would leave a name such as " 59)" that reads back as a number line, and the
    // record would be lost at the next reading. Kept, it is marked and written back as "？".
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

// The name with every character Shift-JIS cannot hold marked U+FFFD, so
// that it can be written back.
QString writable(const QString& name) {
    if (toShiftJis(name)) return name;
    QString text;
    for (char32_t c : name.toUcs4()) {
        // Not QString::fromUcs4, which takes a U+FEFF for a byte-order mark and drops it.
        const QString character = QStringView(QChar::fromUcs4(c)).toString();
        const bool fits = c == QChar::ReplacementCharacter || toShiftJis(character).has_value();
        text += fits ? character : QString(QChar::ReplacementCharacter);
    }
    return text;
}

QString parseName(QByteArrayView line, bool utf8File) {
    const QByteArray bytes = nameBytes(line).toByteArray();
    if (utf8File) {
        if (const auto text = fromUtf8(bytes)) return writable(*text);
    }
    if (const auto text = fromShiftJis(bytes)) return writable(*text);
    if (const auto text = fromUtf8(bytes)) return writable(*text);
    return writable(fromShiftJisLenient(bytes));
}

// A number line: its leading sign and digits, blanks ignored anywhere;
// without digits, or beyond 16 bits, it holds no number.
std::optional<std::int16_t> parseNumber(QByteArrayView line) {
    QByteArray text;
    for (char c : line)
        if (c != ' ' && c != '\t') text += c;
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const qsizetype firstDigit = i;
    int value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > 32768) return std::nullopt;
    }
    if (i == firstDigit) return std::nullopt;
    if (negative) value = -value;
    if (value < -32768 || value > 32767) return std::nullopt;
    return static_cast<std::int16_t>(value);
}

// A list saved as UTF-8 by an editor: marked so, or with a name that only
// UTF-8 reads and none that UTF-8 cannot read. (Shift-JIS hiragana are never
// UTF-8, but a few UTF-8 names happen to be Shift-JIS.) Every line that is no
// number line may be a name.
bool isUtf8List(const QList<QByteArrayView>& lines, bool marked) {
    if (marked) return true;
    bool onlyUtf8 = false;
    for (const QByteArrayView line : lines) {
        if (line.size() > kMaxLineBytes || parseNumber(line)) continue;
        const QByteArrayView name = nameBytes(line);
        if (isAscii(name)) continue;
        if (!fromUtf8(name)) return false;
        if (!fromShiftJis(name.toByteArray())) onlyUtf8 = true;
    }
    return onlyUtf8;
}

// A record: a name line (any line that is no number line) and three
// number lines, none longer than any line the program writes.
std::optional<RankingRecord> parseRecord(const QList<QByteArrayView>& lines, qsizetype first,
                                         bool utf8File) {
    if (first + kLinesPerRecord > lines.size()) return std::nullopt;
    for (qsizetype i = first; i < first + kLinesPerRecord; ++i)
        if (lines[i].size() > kMaxLineBytes) return std::nullopt;
    if (parseNumber(lines[first])) return std::nullopt;
    RankingRecord record;
    record.name = parseName(lines[first], utf8File);
    qsizetype at = first + 1;
    for (std::int16_t* field : {&record.minutes, &record.seconds, &record.score}) {
        const auto number = parseNumber(lines[at++]);
        if (!number) return std::nullopt;
        *field = *number;
    }
    return record;
}

// A name line as written. A damaged name read back with replacement marks
// can grow when each mark becomes a two-byte "？": it is cut to the longest
// line the reader takes, so the record is never lost at the next reading.
std::optional<QByteArray> encodedName(QString name) {
    name.replace(QChar::ReplacementCharacter, QChar(0xFF1F));  // "？"
    auto encoded = toShiftJis(name);
    while (encoded && encoded->size() > kMaxLineBytes) {
        name.chop(name.size() >= 2 && name.back().isLowSurrogate() ? 2 : 1);
        encoded = toShiftJis(name);
    }
    return encoded;
}

}  // namespace

std::optional<QByteArray> encodeList(const RankingList& list) {
    QByteArray bytes;
    for (const RankingRecord& record : list) {
        const auto encoded = encodedName(record.name);
        if (!encoded) return std::nullopt;
        bytes += *encoded + "\r\n";
        bytes += numberLine(record.minutes);
        bytes += numberLine(record.seconds);
        bytes += numberLine(record.score);
    }
    return bytes;
}

// Reads the records by their shape, not by line numbers, so that a line
// missing or added costs only the records it touches. Lines that form no
// record between two that do take the places of as many records as they
// would fill (a damaged record keeps its place, empty; a lost or extra line
// alone takes none), so the records after them stay where they were.
ReadOutcome decodeList(const QByteArray& bytes) {
    ReadOutcome outcome;
    outcome.opened = true;
    QByteArrayView data(bytes);
    const bool marked = data.startsWith(kUtf8Mark);
    if (marked) data = data.sliced(kUtf8Mark.size());
    const auto lines = splitLines(data);
    const bool utf8File = isUtf8List(lines, marked);
    std::size_t place = 0;
    qsizetype unread = 0;  // lines since the last record that formed none
    for (qsizetype i = 0; i < lines.size() && place < outcome.list.size();) {
        const auto record = parseRecord(lines, i, utf8File);
        if (!record) {
            ++unread;
            ++i;
            continue;
        }
        place += static_cast<std::size_t>((unread + 1) / kLinesPerRecord);
        unread = 0;
        if (place >= outcome.list.size()) break;
        outcome.list[place++] = *record;
        ++outcome.recordsRead;
        i += kLinesPerRecord;
    }
    const auto written = encodeList(outcome.list);
    outcome.clean = written && *written == bytes;
    return outcome;
}

ReadOutcome decodeList(QIODevice& device) {
    const QByteArray bytes = device.read(kMaxFileBytes + 1);
    ReadOutcome outcome = decodeList(bytes.left(kMaxFileBytes));
    if (bytes.size() > kMaxFileBytes) outcome.clean = false;
    return outcome;
}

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
    const QByteArray empty = *encodeList(defaultList());
    QList<NewFile> files;
    for (int pattern : problems::kPatternNumbers) files.append({pathFor(pattern), empty});
    const QList<bool> made = createFilesOnce(files);
    for (qsizetype i = 0; i < made.size(); ++i) {
        // What could not be made that way is written one by one, as a save writes.
        const int pattern = problems::kPatternNumbers[static_cast<std::size_t>(i)];
        if (!made[i] && !QFileInfo::exists(pathFor(pattern))) write(pattern, defaultList());
    }
}

ReadOutcome RankingStore::read(int patternNo) const { return readLocked(patternNo, nullptr); }

ReadOutcome RankingStore::readLocked(int patternNo, QByteArray* bytes) const {
    const FileBytes file = readRegularFile(pathFor(patternNo), kMaxFileBytes);
    if (!file.bytes) {
        ReadOutcome outcome;
        outcome.missing = file.missing;
        return outcome;
    }
    if (bytes) *bytes = *file.bytes;
    ReadOutcome outcome = decodeList(*file.bytes);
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
                                        const RankingList& list, ListLock& lock) const {
    const auto bytes = encodeList(list);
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
    const std::optional<RankingList> list = change(current, original);
    if (!list) return SaveProblem::None;
    return replaceLocked(patternNo, current, *list, lock);
}

bool RankingStore::write(int patternNo, const RankingList& list) const {
    if (!encodeList(list)) return false;
    return changeLocked(patternNo, [&](const ReadOutcome&, const QByteArray&) {
               return std::optional(list);
           }) == SaveProblem::None;
}

bool RankingStore::erase(int patternNo) const {
    bool kept = true;
    const SaveProblem problem = changeLocked(
        patternNo,
        [&](const ReadOutcome& current, const QByteArray& original) -> std::optional<RankingList> {
            const bool alreadyEmpty = current.clean && current.list == defaultList();
            if (original.isEmpty() || alreadyEmpty) return defaultList();
            struct stat info {};
            const QByteArray native = QFile::encodeName(pathFor(patternNo));
            // No copy, no erase: a mistaken press must stay undoable.
            // A link in the list's place is never replaced, so nothing is copied through it.
            kept = ::lstat(native.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
                   storage::replaceFile(erasedCopyPath(patternNo), original,
                                        {.permissions = info.st_mode & 07777})
                       .ok();
            if (!kept) return std::nullopt;
            return defaultList();
        });
    return problem == SaveProblem::None && kept;
}

SaveOutcome RankingStore::saveResult(int patternNo, const NewResult& result,
                                     const QString& name) const {
    SaveOutcome outcome;
    RankingList asRead = defaultList();
    bool wasRead = false;
    outcome.problem = changeLocked(
        patternNo,
        [&](const ReadOutcome& current, const QByteArray&) -> std::optional<RankingList> {
            asRead = current.list;
            wasRead = true;
            outcome.rank = placeOf(current.list, result);
            if (outcome.rank == 0) return std::nullopt;
            RankingList list = placeResult(current.list, outcome.rank, result);
            nameResult(list, outcome.rank, name);
            return list;
        });
    outcome.saved = outcome.problem == SaveProblem::None;
    if (!outcome.saved) {
        outcome.rank = 0;
        outcome.list = wasRead ? asRead : read(patternNo).list;
    } else if (outcome.rank != 0) {
        outcome.list = placeResult(asRead, outcome.rank, result);
        nameResult(outcome.list, outcome.rank, name);
    } else {
        outcome.list = asRead;
    }
    return outcome;
}

void RankingStore::removeLeftovers() const {
    const QDir kei2(QDir(folder_).filePath(QStringLiteral("kei2")));
    if (!kei2.exists()) return;
    const QStringList entries = kei2.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (int pattern : problems::kPatternNumbers) {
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

}  // namespace results
