// SPDX-License-Identifier: GPL-3.0-or-later

#include "storage/RecordCsvCodec.h"

#include <QDate>
#include <QHash>
#include <QTime>
#include <array>

#include "storage/RecordColumns.h"

namespace storage {

using domain::Attempt;
using domain::Fact;
using domain::kProblemsPerAttempt;
using domain::Operation;
using domain::ProblemAttempt;

namespace {

// The byte-order mark that recordFileHeader puts first. readRecordFile skips it only at the very
// start of the bytes.
constexpr char kBom[] = "\xEF\xBB\xBF";
constexpr int kFixedCells = int(kAttemptColumns.size());
constexpr int kCellsPerProblem = int(kProblemColumns.size());
// A test row must have exactly this many cells. With 8 fixed cells, problem p's cells start at 8 +
// kCellsPerProblem × p.
constexpr int kAttemptCells = kFixedCells + kCellsPerProblem * kProblemsPerAttempt;
// readRecordFile tells a name row from a test row by cell count alone, so this must differ from
// kAttemptCells.
constexpr int kNameCells = 4;  // date-time, pupil, name, pattern

// The signs of the operations in a fact's cell, by Operation.
const std::array<QChar, 4> kKeySigns{u'+', u'-', QChar(0x00D7), QChar(0x00F7)};

// The operation's value indexes kKeySigns, so Operation must run from 0 in the array's order.
// factFromKey casts the index back the same way.
QChar keySignOf(Operation operation) { return kKeySigns[static_cast<std::size_t>(operation)]; }

using domain::smallNumber;

// Reads one to four ASCII digits, so only 0 to 9999. For example, "12" gives 12, while "", "12a",
// "-1" and "12345" give nothing.
std::optional<int> smallNumber(QByteArrayView text) {
    if (text.isEmpty() || text.size() > 4) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The formula signs a spreadsheet acts on at the start of a cell.
bool startsLikeAFormula(QStringView text) {
    if (text.isEmpty()) return false;
    switch (text.front().unicode()) {
        case u'=':
        case u'+':
        case u'-':
        case u'@':
        case u'\t':
        case u'\r':
            return true;
        default:
            return false;
    }
}

// A line break becomes a space so that one cell never splits a CSV row. CR LF gives two spaces.
QString oneLine(QStringView text) {
    QString line = text.toString();
    line.replace(u'\r', u' ');
    line.replace(u'\n', u' ');
    return line;
}

// A text cell as written, read back: the apostrophe that kept it from being a formula dropped.
QString plainText(const QString& cell) {
    // Only an apostrophe followed by a formula sign is dropped, mirroring csvTextCell. "=1" is
    // written as "'=1" and read back as "=1", while a name typed as "'abc" is written and read
    // unchanged.
    if (cell.startsWith(u'\'') && startsLikeAFormula(QStringView(cell).mid(1))) return cell.mid(1);
    return cell;
}

QByteArray dateTimeCell(const QDate& date, const QTime& time) {
    return QStringLiteral("%1 %2")
        .arg(date.toString(QStringLiteral("yyyy-MM-dd")), time.toString(QStringLiteral("HH:mm:ss")))
        .toLatin1();
}

// "2026-12-13 09:15:02", read without the cost of a general date parser: a class year holds
// a hundred thousand of them.
bool readDateTime(QByteArrayView cell, QDate& date, QTime& time) {
    // Checking the length and separators first lets the six digit fields be sliced at fixed
    // offsets.
    if (cell.size() != 19 || cell[4] != '-' || cell[7] != '-' || cell[10] != ' ' ||
        cell[13] != ':' || cell[16] != ':') {
        return false;
    }
    const auto year = smallNumber(cell.sliced(0, 4));
    const auto month = smallNumber(cell.sliced(5, 2));
    const auto day = smallNumber(cell.sliced(8, 2));
    const auto hour = smallNumber(cell.sliced(11, 2));
    const auto minute = smallNumber(cell.sliced(14, 2));
    const auto second = smallNumber(cell.sliced(17, 2));
    if (!year || !month || !day || !hour || !minute || !second) return false;
    // Digits can still make no real date or time, such as month 13 or 2026-02-30. The invalid
    // QDate or QTime then refuses the cell.
    date = QDate(*year, *month, *day);
    time = QTime(*hour, *minute, *second);
    return date.isValid() && time.isValid();
}

std::optional<int> numberCell(QByteArrayView cell) {
    // A leading minus allows values down to -9999. "-" alone or "--1" gives nothing, because
    // smallNumber refuses the rest.
    if (cell.startsWith('-')) {
        const auto magnitude = smallNumber(cell.sliced(1));
        if (!magnitude) return std::nullopt;
        return -*magnitude;
    }
    return smallNumber(cell);
}

using Cells = std::vector<QByteArrayView>;

// factFromKey on the cell's UTF-8 bytes, without making a string of each of the million cells
// of a class year.
std::optional<Fact> factFromKeyBytes(QByteArrayView key) {
    static const std::array<std::pair<QByteArrayView, Operation>, 4> signs{{
        {"+", Operation::Plus},
        {"-", Operation::Minus},
        {"\xC3\x97", Operation::Times},
        {"\xC3\xB7", Operation::Divide},
    }};
    for (const auto& [sign, operation] : signs) {
        const qsizetype at = key.indexOf(sign);
        // An index below 1 means the sign is missing (-1) or comes first (0). Each sign is tried
        // only at its first place: "12-8" finds no plus, then the minus at 2, giving 12, Minus, 8.
        if (at < 1) continue;
        const auto left = smallNumber(key.first(at));
        const auto right = smallNumber(key.sliced(at + sign.size()));
        if (left && right) return Fact{*left, operation, *right};
    }
    return std::nullopt;
}

bool readProblem(const Cells& cells, int index, ProblemAttempt& problem) {
    // The four cells read are the fact, correct answer, first answer and right flag, in
    // attemptLine's order.
    const std::size_t first = kFixedCells + kCellsPerProblem * static_cast<std::size_t>(index);
    const auto fact = factFromKeyBytes(cells[first]);
    const auto correct = numberCell(cells[first + 1]);
    const QByteArrayView firstAnswer = cells[first + 2];
    const QByteArrayView right = cells[first + 3];
    if (!fact || !correct) return false;
    problem.fact = *fact;
    problem.correctAnswer = *correct;
    // An empty cell means no answer was given and resets the optional. Any other text must be a
    // number.
    if (firstAnswer.isEmpty()) {
        problem.firstAnswer.reset();
    } else {
        const auto answer = numberCell(firstAnswer);
        if (!answer) return false;
        problem.firstAnswer = *answer;
    }
    // The right-or-wrong cell is for the spreadsheet; it must agree with the answers.
    return right == (problem.right() ? "1" : "0");
}

// Text cells read back. A file holds one pupil's tests, so the same pupil and the few names are
// shared rather than made anew for every line.
class TextCells {
  public:
    // Looks through up to four recent cells. The returned reference lasts only until the next
    // call, which may erase or add an entry, so callers copy the text at once.
    const QString& text(QByteArrayView cell) {
        for (const auto& [bytes, text] : recent_) {
            if (bytes == cell) return text;
        }
        // When the list is full, the oldest entry is dropped.
        if (recent_.size() == 4) recent_.erase(recent_.begin());
        recent_.emplace_back(cell.toByteArray(), plainText(QString::fromUtf8(cell)));
        return recent_.back().second;
    }

  private:
    std::vector<std::pair<QByteArray, QString>> recent_;
};

// Any bad cell, an empty pupil or a bad problem makes the whole row nothing, and readRecordFile
// counts it as damaged. An empty name is allowed.
std::optional<Attempt> attemptFromCells(const Cells& cells, TextCells& texts) {
    Attempt attempt;
    if (!readDateTime(cells[0], attempt.date, attempt.time)) return std::nullopt;
    attempt.pupil = texts.text(cells[1]);
    attempt.name = texts.text(cells[2]);
    const auto pattern = numberCell(cells[3]);
    const auto limit = numberCell(cells[4]);
    const auto score = numberCell(cells[5]);
    const auto misses = numberCell(cells[6]);
    const auto seconds = numberCell(cells[7]);
    if (!pattern || !limit || !score || !misses || !seconds || attempt.pupil.isEmpty()) {
        return std::nullopt;
    }
    attempt.patternNo = *pattern;
    attempt.timeLimitMinutes = *limit;
    attempt.score = *score;
    attempt.misses = *misses;
    attempt.secondsUsed = *seconds;
    for (int i = 0; i < kProblemsPerAttempt; ++i) {
        if (!readProblem(cells, i, attempt.problems[static_cast<std::size_t>(i)])) {
            return std::nullopt;
        }
    }
    return attempt;
}

// Which test a name row belongs to.
struct AttemptKey {
    QDate date;
    QTime time;
    QString pupil;
    int patternNo = 0;
    // Two tests that share all four fields are one key.
    bool operator==(const AttemptKey&) const = default;
};
size_t qHash(const AttemptKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.date.toJulianDay(), key.time.msecsSinceStartOfDay(), key.pupil,
                      key.patternNo);
}

// The cells of a line as views into it; a line with quotes is unquoted into storage first.
bool splitCells(QByteArrayView line, Cells& cells, std::vector<QByteArray>& storage) {
    // Both vectors are reused from line to line, so clearing them drops every view of the previous
    // line.
    cells.clear();
    storage.clear();
    // Without a quote, a cell is everything between commas. "a,,b" gives "a", "", "b", and an
    // empty line gives one empty cell.
    if (!line.contains('"')) {
        while (true) {
            const qsizetype comma = line.indexOf(',');
            if (comma < 0) break;
            cells.push_back(line.first(comma));
            line = line.sliced(comma + 1);
        }
        cells.push_back(line);
        return true;
    }
    const auto texts = csvCells(line);
    if (!texts) return false;
    for (const QString& text : *texts) storage.push_back(text.toUtf8());
    // Views are taken only once storage is full, so no later push_back can move the arrays they
    // point into.
    for (const QByteArray& cell : storage) cells.push_back(cell);
    return true;
}

bool isBlank(QByteArrayView line) {
    for (const char c : line) {
        if (c != ' ' && c != '\t' && c != '\r') return false;
    }
    return true;
}

bool isHeader(QByteArrayView line) {
    // This is the header row without its first three bytes and its CR LF. Trimming the line too
    // lets it match with or without a CR.
    static const QByteArray header = recordFileHeader().mid(3).trimmed();
    return line.trimmed() == header;
}

}  // namespace

// Fact{66, Plus, 35} gives "66+35", which factFromKey reads back.
QString factKey(const Fact& fact) {
    return QString::number(fact.left) + keySignOf(fact.operation) + QString::number(fact.right);
}

std::optional<Fact> factFromKey(QStringView key) {
    for (std::size_t i = 0; i < kKeySigns.size(); ++i) {
        // Searching from position 1 skips a sign in first place. The index of the sign found
        // becomes the Operation.
        const qsizetype at = key.indexOf(kKeySigns[i], 1);
        if (at < 0) continue;
        const auto left = smallNumber(key.left(at));
        const auto right = smallNumber(key.mid(at + 1));
        if (left && right) return Fact{*left, static_cast<Operation>(i), *right};
    }
    return std::nullopt;
}

// The line break is replaced first, then the apostrophe is added, then the cell is quoted, so the
// apostrophe lands inside the quotes. For example, "=a,b" becomes '=a,b and is then quoted.
QByteArray csvTextCell(QStringView text) {
    QString cell = oneLine(text);
    if (startsLikeAFormula(cell)) cell.prepend(u'\'');
    if (!cell.contains(u',') && !cell.contains(u'"')) return cell.toUtf8();
    // Each inner quote is doubled, so x"y becomes "x""y", which csvCells reads back as x"y.
    cell.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return '"' + cell.toUtf8() + '"';
}

// A quote outside quoting starts quoting even mid-cell, so ab"c,d"e is one cell, abc,de. Bytes are
// decoded from UTF-8 only at a cell's comma or the line's end.
std::optional<std::vector<QString>> csvCells(QByteArrayView line) {
    std::vector<QString> cells;
    QByteArray cell;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"') {
                cell += c;
            } else if (i + 1 < line.size() && line[i + 1] == '"') {
                cell += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            cells.push_back(QString::fromUtf8(cell));
            cell.clear();
        } else {
            cell += c;
        }
    }
    // An unclosed quote makes splitCells refuse the line.
    if (quoted) return std::nullopt;
    cells.push_back(QString::fromUtf8(cell));
    return cells;
}

QByteArray recordFileHeader() {
    QByteArray header = recordHeaderCells(kAttemptColumns);
    for (int i = 1; i <= kProblemsPerAttempt; ++i) {
        header += ',' + recordHeaderCells(kProblemColumns, i);
    }
    return QByteArray(kBom) + header + "\r\n";
}

// The cells are written in the order attemptFromCells reads them. The first answer is left empty
// when there is none.
QByteArray attemptLine(const Attempt& attempt) {
    QByteArray line = dateTimeCell(attempt.date, attempt.time);
    line += ',' + csvTextCell(attempt.pupil) + ',' + csvTextCell(attempt.name);
    for (const int number : {attempt.patternNo, attempt.timeLimitMinutes, attempt.score,
                             attempt.misses, attempt.secondsUsed}) {
        line += ',' + QByteArray::number(number);
    }
    for (const ProblemAttempt& problem : attempt.problems) {
        line += ',' + factKey(problem.fact).toUtf8();
        line += ',' + QByteArray::number(problem.correctAnswer);
        line += ',';
        if (problem.firstAnswer) line += QByteArray::number(*problem.firstAnswer);
        // The flag comes from problem.right(), the same rule readProblem checks on reading.
        line += problem.right() ? ",1" : ",0";
    }
    return line + "\r\n";
}

// readRecordFile applies this row only to a test line read earlier in the same file, so it must
// come after that line. A later name row for the same test replaces an earlier one.
QByteArray nameLine(const Attempt& attempt) {
    return dateTimeCell(attempt.date, attempt.time) + ',' + csvTextCell(attempt.pupil) + ',' +
           csvTextCell(attempt.name) + ',' + QByteArray::number(attempt.patternNo) + "\r\n";
}

void readRecordFile(QByteArrayView bytes, RecordReading& into) {
    if (bytes.startsWith(kBom)) bytes = bytes.sliced(3);
    // This is the index of this file's first test, since into may already hold tests from other
    // files.
    const std::size_t firstOfFile = into.attempts.size();
    // Maps each test read so far to its index, so later name rows can find it. A second test with
    // the same key replaces the first in the map.
    QHash<AttemptKey, std::size_t> byKey;
    TextCells texts;
    Cells cells;
    std::vector<QByteArray> storage;
    while (!bytes.isEmpty()) {
        // A last line with no LF is still read, and the CR before an LF is dropped below.
        const qsizetype end = bytes.indexOf('\n');
        const QByteArrayView line = end < 0 ? bytes : bytes.first(end);
        bytes = end < 0 ? QByteArrayView() : bytes.sliced(end + 1);
        if (isBlank(line) || isHeader(line)) continue;
        const QByteArrayView content = line.endsWith('\r') ? line.chopped(1) : line;
        const bool split = splitCells(content, cells, storage);
        // Any other cell count, or a failed split, falls through to the damaged count.
        if (split && cells.size() == kAttemptCells) {
            if (auto attempt = attemptFromCells(cells, texts)) {
                byKey.insert({attempt->date, attempt->time, attempt->pupil, attempt->patternNo},
                             into.attempts.size());
                into.attempts.push_back(std::move(*attempt));
                continue;
            }
        } else if (split && cells.size() == kNameCells) {
            AttemptKey key;
            const auto pattern = numberCell(cells[3]);
            if (readDateTime(cells[0], key.date, key.time) && pattern) {
                key.pupil = texts.text(cells[1]);
                key.patternNo = *pattern;
                const auto found = byKey.constFind(key);
                if (found != byKey.cend() && *found >= firstOfFile) {
                    into.attempts[*found].name = texts.text(cells[2]);
                    continue;
                }
            }
        }
        // Every line that was neither read as a test nor matched as a name row is counted here.
        ++into.damagedLines;
    }
}

}  // namespace storage
