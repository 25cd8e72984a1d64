#include "results/RankingStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "app/DesignPath.h"
#include "problems/Patterns.h"
#include "results/ShiftJis.h"

namespace results {

namespace {

// Longer than any line the program writes (a 14-character name is 28 bytes),
// so a damaged file never makes the program read more than a few kilobytes.
constexpr qint64 kMaxLineBytes = 256;

QByteArray numberLine(std::int16_t value) {
    // A space in place of the sign for values from 0 up, a blank after.
    const QByteArray digits = QByteArray::number(value < 0 ? -static_cast<int>(value) : value);
    return (value < 0 ? QByteArray("-") : QByteArray(" ")) + digits + " \r\n";
}

// One line without its line end; nothing at the end of the data or when the
// line is longer than any the program writes.
std::optional<QByteArray> readLine(QIODevice& device) {
    if (device.atEnd()) return std::nullopt;
    QByteArray line = device.readLine(kMaxLineBytes + 1);
    if (line.isEmpty()) return std::nullopt;
    if (line.endsWith('\n')) {
        line.chop(1);
    } else if (!device.atEnd()) {
        return std::nullopt;  // the line goes on past the limit
    }
    if (line.endsWith('\r')) line.chop(1);
    return line;
}

// A name line: leading ASCII spaces dropped, up to an ASCII comma.
std::optional<QString> parseName(const QByteArray& line) {
    qsizetype start = 0;
    while (start < line.size() && line[start] == ' ') ++start;
    qsizetype end = line.indexOf(',', start);
    if (end < 0) end = line.size();
    return fromShiftJis(line.mid(start, end - start));
}

// A number line: an optional sign and decimal digits, blanks around it
// ignored. Anything else, or a value outside 16 bits, is no number.
std::optional<std::int16_t> parseNumber(const QByteArray& line) {
    const QByteArray text = line.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    int value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
        if (value > 32768) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < -32768 || value > 32767) return std::nullopt;
    return static_cast<std::int16_t>(value);
}

std::optional<RankingRecord> readRecord(QIODevice& device) {
    RankingRecord record;
    const auto nameLine = readLine(device);
    if (!nameLine) return std::nullopt;
    const auto name = parseName(*nameLine);
    if (!name) return std::nullopt;
    record.name = *name;
    for (std::int16_t* field : {&record.minutes, &record.seconds, &record.score}) {
        const auto line = readLine(device);
        if (!line) return std::nullopt;
        const auto number = parseNumber(*line);
        if (!number) return std::nullopt;
        *field = *number;
    }
    return record;
}

}  // namespace

std::optional<QByteArray> encodeList(const RankingList& list) {
    QByteArray bytes;
    for (const RankingRecord& record : list) {
        const auto name = toShiftJis(record.name);
        if (!name) return std::nullopt;
        bytes += *name + "\r\n";
        bytes += numberLine(record.minutes);
        bytes += numberLine(record.seconds);
        bytes += numberLine(record.score);
    }
    return bytes;
}

ReadOutcome decodeList(QIODevice& device) {
    ReadOutcome outcome;
    outcome.opened = true;
    for (RankingRecord& slot : outcome.list) {
        const auto record = readRecord(device);
        if (!record) break;
        slot = *record;
        ++outcome.recordsRead;
    }
    return outcome;
}

RankingStore::RankingStore(QString programFolder) : folder_(std::move(programFolder)) {}

QString RankingStore::pathFor(int patternNo) const {
    return QDir(folder_).filePath(designPath(QStringLiteral("kei2\\t2a%1.txt").arg(patternNo)));
}

void RankingStore::createMissing() const {
    if (!QFileInfo(QDir(folder_).filePath(QStringLiteral("kei2"))).isDir()) return;
    QFile first(pathFor(0));
    if (first.exists()) return;  // present, readable or not: nothing to create
    for (int pattern : problems::kPatternNumbers) {
        if (!QFileInfo::exists(pathFor(pattern))) write(pattern, defaultList());
    }
}

ReadOutcome RankingStore::read(int patternNo) const {
    QFile file(pathFor(patternNo));
    if (!file.open(QIODevice::ReadOnly)) return ReadOutcome{};
    return decodeList(file);
}

bool RankingStore::write(int patternNo, const RankingList& list) const {
    const auto bytes = encodeList(list);
    if (!bytes) return false;
    QSaveFile file(pathFor(patternNo));
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(*bytes) != bytes->size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool RankingStore::erase(int patternNo) const { return write(patternNo, defaultList()); }

}  // namespace results
