// SPDX-License-Identifier: GPL-3.0-or-later

#include "storage/RankingStore.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include "domain/Patterns.h"
#include "storage/DurableFile.h"
#include "storage/ListLock.h"
#include "storage/ShiftJis.h"

namespace results {

namespace {

// Longer than any line the program writes (a 14-character name is 28 bytes).
constexpr qsizetype kMaxLineBytes = 256;
// How much of a file is read: a list is a few hundred bytes, so a damaged
// or foreign file never makes the program hold more than this.
constexpr qint64 kMaxFileBytes = 1 << 20;
// How long a save waits for another program's save of the same list.
constexpr int kLockWaitMs = 5000;
const QByteArray kUtf8Mark("\xEF\xBB\xBF");
constexpr int kLinesPerRecord = 4;

QByteArray numberLine(std::int16_t value) {
    // A space in place of the sign for values from 0 up, a blank after.
    const QByteArray digits = QByteArray::number(value < 0 ? -static_cast<int>(value) : value);
    return (value < 0 ? QByteArray("-") : QByteArray(" ")) + digits + " \r\n";
}

// The first lines of the data, without their line ends (LF, or CR LF).
QList<QByteArrayView> firstLines(QByteArrayView data, qsizetype count) {
    QList<QByteArrayView> lines;
    qsizetype at = 0;
    while (lines.size() < count && at < data.size()) {
        qsizetype end = data.indexOf('\n', at);
        if (end < 0) end = data.size();
        QByteArrayView line = data.sliced(at, end - at);
        if (line.endsWith('\r')) line.chop(1);
        lines.append(line);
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

bool isAscii(QByteArrayView bytes) {
    for (char c : bytes)
        if (static_cast<uchar>(c) >= 0x80) return false;
    return true;
}

std::optional<QString> fromUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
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
        const QString character = QString::fromUcs4(&c, 1);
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

// A list saved as UTF-8 by an editor: marked so, or with a name that only
// UTF-8 reads and none that UTF-8 cannot read. (Shift-JIS hiragana are never
// UTF-8, but a few UTF-8 names happen to be Shift-JIS.)
bool isUtf8List(const QList<QByteArrayView>& lines, bool marked) {
    if (marked) return true;
    bool onlyUtf8 = false;
    for (qsizetype i = 0; i < lines.size(); i += kLinesPerRecord) {
        const QByteArrayView name = nameBytes(lines[i]);
        if (isAscii(name)) continue;
        if (!fromUtf8(name)) return false;
        if (!fromShiftJis(name.toByteArray())) onlyUtf8 = true;
    }
    return onlyUtf8;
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

std::optional<RankingRecord> parseRecord(const QList<QByteArrayView>& lines, qsizetype first,
                                         bool utf8File) {
    if (first + kLinesPerRecord > lines.size()) return std::nullopt;
    for (qsizetype i = first; i < first + kLinesPerRecord; ++i)
        if (lines[i].size() > kMaxLineBytes) return std::nullopt;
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

ReadOutcome decodeList(const QByteArray& bytes) {
    ReadOutcome outcome;
    outcome.opened = true;
    QByteArrayView data(bytes);
    const bool marked = data.startsWith(kUtf8Mark);
    if (marked) data = data.sliced(kUtf8Mark.size());
    const auto lines = firstLines(data, kLinesPerRecord * 10);
    const bool utf8File = isUtf8List(lines, marked);
    for (std::size_t k = 0; k < outcome.list.size(); ++k) {
        const auto record =
            parseRecord(lines, kLinesPerRecord * static_cast<qsizetype>(k), utf8File);
        if (!record) continue;
        outcome.list[k] = *record;
        ++outcome.recordsRead;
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

RankingStore::RankingStore(QString dataFolder) : folder_(std::move(dataFolder)) {}

QString RankingStore::pathFor(int patternNo) const {
    return QDir(folder_).filePath(QStringLiteral("kei2/t2a%1.txt").arg(patternNo));
}

void RankingStore::createMissing() const {
    if (!QFileInfo(QDir(folder_).filePath(QStringLiteral("kei2"))).isDir()) return;
    QFile first(pathFor(0));
    if (first.exists()) return;  // present, readable or not: nothing to create
    for (int pattern : problems::kPatternNumbers) {
        if (!QFileInfo::exists(pathFor(pattern))) write(pattern, defaultList());
    }
}

ReadOutcome RankingStore::read(int patternNo) const { return readLocked(patternNo, nullptr); }

ReadOutcome RankingStore::readLocked(int patternNo, QByteArray* bytes) const {
    const FileBytes file = readRegularFile(pathFor(patternNo), kMaxFileBytes);
    if (!file.bytes) return ReadOutcome{};
    if (bytes) *bytes = *file.bytes;
    ReadOutcome outcome = decodeList(*file.bytes);
    if (file.tooLong) outcome.clean = false;
    return outcome;
}

bool RankingStore::replaceLocked(int patternNo, const ReadOutcome& current,
                                 const QByteArray& original, const RankingList& list) const {
    const auto bytes = encodeList(list);
    if (!bytes || !isReplaceable(pathFor(patternNo))) return false;
    // What could not be read whole is kept once before it is replaced; if
    // even that cannot be written, the pupil's save still goes on.
    if (current.opened && !current.clean && !original.isEmpty() &&
        !QFileInfo(damagedCopyPath(patternNo)).exists() &&
        !QFileInfo(damagedCopyPath(patternNo)).isSymLink()) {
        createFileOnce(damagedCopyPath(patternNo), original);
    }
    return replaceFileContents(pathFor(patternNo), *bytes);
}

// Runs change on the list as it is on disk (as read, and its bytes), with the
// list's lock held, and writes what it returns (nothing: no write).
template <class Change>
bool RankingStore::changeLocked(int patternNo, Change change) const {
    const ListLock lock(pathFor(patternNo), kLockWaitMs);
    if (!lock.mayWrite()) return false;
    QByteArray original;
    const ReadOutcome current = readLocked(patternNo, &original);
    const std::optional<RankingList> list = change(current, original);
    if (!list) return true;
    return replaceLocked(patternNo, current, original, *list);
}

bool RankingStore::write(int patternNo, const RankingList& list) const {
    if (!encodeList(list)) return false;
    return changeLocked(patternNo,
                        [&](const ReadOutcome&, const QByteArray&) { return std::optional(list); });
}

bool RankingStore::erase(int patternNo) const {
    bool kept = true;
    const bool erased = changeLocked(
        patternNo,
        [&](const ReadOutcome& current, const QByteArray& original) -> std::optional<RankingList> {
            const bool alreadyEmpty = current.clean && current.list == defaultList();
            if (original.isEmpty() || alreadyEmpty) return defaultList();
            struct stat info {};
            const QByteArray native = QFile::encodeName(pathFor(patternNo));
            // No copy, no erase: a mistaken press must stay undoable.
            // A link in the list's place is never replaced, so nothing is copied through it.
            kept = ::lstat(native.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
                   replaceFileContents(erasedCopyPath(patternNo), original, info.st_mode & 07777);
            if (!kept) return std::nullopt;
            return defaultList();
        });
    return erased && kept;
}

SaveOutcome RankingStore::saveResult(int patternNo, const NewResult& result,
                                     const QString& name) const {
    SaveOutcome outcome;
    RankingList asRead = defaultList();
    bool wasRead = false;
    outcome.saved = changeLocked(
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
        const QRegularExpression temporary(
            QStringLiteral("^%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(list)));
        QStringList stale;
        // "t2a<N>.txt.erased" has the temporaries' shape too, yet is the copy
        // that undoes an erase: it is never litter.
        const QString erasedCopy = QFileInfo(erasedCopyPath(pattern)).fileName();
        for (const QString& entry : entries) {
            if (!temporary.match(entry).hasMatch() || entry == erasedCopy) continue;
            const QFileInfo info(kei2.filePath(entry));
            if (info.isFile() && !info.isSymLink()) stale.append(info.filePath());
        }
        const bool lockLeft = entries.contains(list + QStringLiteral(".lock"));
        if (stale.isEmpty() && !lockLeft) continue;
        // Holding the lock, no save of this list is under way: its
        // temporaries are litter, and the lock file goes when it is let go.
        const ListLock lock(pathFor(pattern), 0);
        if (lock.state() != ListLock::State::Held) continue;
        for (const QString& path : stale) QFile::remove(path);
    }
}

}  // namespace results
