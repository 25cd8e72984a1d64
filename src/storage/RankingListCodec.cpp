// SPDX-License-Identifier: GPL-3.0-or-later

#include "storage/RankingListCodec.h"

#include <QIODevice>
#include <QList>
#include <QStringDecoder>

#include "storage/ShiftJis.h"

namespace storage {

using domain::RankingList;
using domain::RankingRecord;
using storage::fromShiftJis;
using storage::fromShiftJisLenient;
using storage::toShiftJis;

namespace {

// Longer than any line the program writes (a 14-character name is 28 bytes).
constexpr qsizetype kMaxLineBytes = 256;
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

std::optional<QByteArray> encodeRankingList(const RankingList& list) {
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
RankingListReading decodeRankingList(const QByteArray& bytes) {
    RankingListReading reading;
    QByteArrayView data(bytes);
    const bool marked = data.startsWith(kUtf8Mark);
    if (marked) data = data.sliced(kUtf8Mark.size());
    const auto lines = splitLines(data);
    const bool utf8File = isUtf8List(lines, marked);
    std::size_t place = 0;
    qsizetype unread = 0;  // lines since the last record that formed none
    for (qsizetype i = 0; i < lines.size() && place < reading.list.size();) {
        const auto record = parseRecord(lines, i, utf8File);
        if (!record) {
            ++unread;
            ++i;
            continue;
        }
        place += static_cast<std::size_t>((unread + 1) / kLinesPerRecord);
        unread = 0;
        if (place >= reading.list.size()) break;
        reading.list[place++] = *record;
        ++reading.recordsRead;
        i += kLinesPerRecord;
    }
    const auto written = encodeRankingList(reading.list);
    reading.clean = written && *written == bytes;
    return reading;
}

RankingListReading decodeRankingList(QIODevice& device) {
    const QByteArray bytes = device.read(kMaxRankingListBytes + 1);
    RankingListReading reading = decodeRankingList(bytes.left(kMaxRankingListBytes));
    if (bytes.size() > kMaxRankingListBytes) reading.clean = false;
    return reading;
}

}  // namespace storage
