// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/AttemptExport.h"

#include <QString>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#include "storage/RecordColumns.h"
#include "storage/RecordCsvCodec.h"

namespace teacher {

namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";
constexpr qsizetype kNumberRoom = 12;  // the longest int, with its sign
constexpr qsizetype kDateTimeRoom = 32;

// The bytes of an export, written in place: a class year is a million rows of a few small
// cells, and appending each cell on its own costs more than the whole rest of the export.
class CsvBuffer {
  public:
    CsvBuffer(QByteArray start, qsizetype expected)
        : bytes_(std::move(start)), used_(bytes_.size()) {
        bytes_.resize(used_ + expected);
    }
    // Where the next bytes go, with room for at least `room` of them.
    char* room(qsizetype room) {
        if (used_ + room > bytes_.size()) bytes_.resize(std::max(bytes_.size() * 2, used_ + room));
        return bytes_.data() + used_;
    }
    void wroteUpTo(const char* end) { used_ = end - bytes_.constData(); }
    QByteArray take() {
        bytes_.resize(used_);
        return std::move(bytes_);
    }

  private:
    QByteArray bytes_;
    qsizetype used_;
};

char* put(char* at, QByteArrayView bytes) {
    // An empty cell may have no bytes at all to copy from.
    if (bytes.isEmpty()) return at;
    std::memcpy(at, bytes.data(), std::size_t(bytes.size()));
    return at + bytes.size();
}

char* put(char* at, char c) {
    *at = c;
    return at + 1;
}

char* putNumber(char* at, int number) { return std::to_chars(at, at + kNumberRoom, number).ptr; }

char* putTwoDigits(char* at, int number) {
    at[0] = char('0' + number / 10 % 10);
    at[1] = char('0' + number % 10);
    return at + 2;
}

// "2026-12-13 09:15:02", as in the record files.
char* putDateTime(char* at, const domain::Attempt& attempt) {
    at = putNumber(at, attempt.date.year());
    at = putTwoDigits(put(at, '-'), attempt.date.month());
    at = putTwoDigits(put(at, '-'), attempt.date.day());
    at = putTwoDigits(put(at, ' '), attempt.time.hour());
    at = putTwoDigits(put(at, ':'), attempt.time.minute());
    return putTwoDigits(put(at, ':'), attempt.time.second());
}

// "66+35", "3×4": storage::factKey's cell, without a string made for each of a million problems.
char* putFact(char* at, const domain::Fact& fact) {
    static const std::array<QByteArrayView, 4> signs = {"+", "-", "\xC3\x97", "\xC3\xB7"};
    at = putNumber(at, fact.left);
    at = put(at, signs[static_cast<std::size_t>(fact.operation)]);
    return putNumber(at, fact.right);
}

// The pupil's and name cells of a file are the same few texts over and over.
class TextCells {
  public:
    const QByteArray& cell(const QString& text) {
        if (text.isSharedWith(lastText_) || text == lastText_) return lastCell_;
        lastText_ = text;
        lastCell_ = storage::csvTextCell(text);
        return lastCell_;
    }

  private:
    QString lastText_;
    QByteArray lastCell_ = storage::csvTextCell(QString());
};

// A row of the problems' export: the test it was asked in, then the problem as the record has it.
constexpr std::array<storage::RecordColumn, 7> kProblemRowColumns{
    storage::RecordColumn::When,    storage::RecordColumn::Pupil,
    storage::RecordColumn::Pattern, storage::RecordColumn::Problem,
    storage::RecordColumn::Answer,  storage::RecordColumn::FirstAnswer,
    storage::RecordColumn::Right,
};

QByteArray headerOf(std::span<const storage::RecordColumn> columns) {
    return QByteArray(kBom) + storage::recordHeaderCells(columns) + "\r\n";
}

}  // namespace

QByteArray attemptsCsv(const std::vector<const domain::Attempt*>& attempts) {
    CsvBuffer out(headerOf(storage::kAttemptColumns), qsizetype(attempts.size()) * 64);
    TextCells pupils;
    TextCells names;
    for (const domain::Attempt* attempt : attempts) {
        const QByteArray& pupil = pupils.cell(attempt->pupil);
        const QByteArray& name = names.cell(attempt->name);
        char* at = out.room(kDateTimeRoom + pupil.size() + name.size() + 6 * kNumberRoom);
        at = putDateTime(at, *attempt);
        at = put(put(at, ','), pupil);
        at = put(put(at, ','), name);
        for (const int number : {attempt->patternNo, attempt->timeLimitMinutes, attempt->score,
                                 attempt->misses, attempt->secondsUsed}) {
            at = putNumber(put(at, ','), number);
        }
        out.wroteUpTo(put(at, "\r\n"));
    }
    return out.take();
}

QByteArray problemsCsv(const std::vector<const domain::Attempt*>& attempts) {
    CsvBuffer out(headerOf(kProblemRowColumns),
                  qsizetype(attempts.size()) * domain::kProblemsPerAttempt * 48);
    TextCells pupils;
    for (const domain::Attempt* attempt : attempts) {
        // The cells every problem of one test starts with.
        std::array<char, kDateTimeRoom + 2 * kNumberRoom> start{};
        const QByteArray& pupil = pupils.cell(attempt->pupil);
        char* startEnd = putDateTime(start.data(), *attempt);
        const QByteArrayView leading(start.data(), startEnd - start.data());
        char* at = out.room(domain::kProblemsPerAttempt *
                            (leading.size() + pupil.size() + 7 * kNumberRoom + 16));
        for (const domain::ProblemAttempt& problem : attempt->problems) {
            at = put(put(put(at, leading), ','), pupil);
            at = putNumber(put(at, ','), attempt->patternNo);
            at = putFact(put(at, ','), problem.fact);
            at = putNumber(put(at, ','), problem.correctAnswer);
            at = put(at, ',');
            if (problem.firstAnswer) at = putNumber(at, *problem.firstAnswer);
            at = put(at, problem.right() ? QByteArrayView(",1\r\n") : QByteArrayView(",0\r\n"));
        }
        out.wroteUpTo(at);
    }
    return out.take();
}

}  // namespace teacher
