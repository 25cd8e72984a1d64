// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/AttemptExport.h"

#include <QString>
#include <array>
#include <charconv>

namespace teacher {

namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";

// The numbers of a class year are written a million times: straight into the bytes, without a
// string made for each.
void appendNumber(QByteArray& out, int number) {
    std::array<char, 12> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    out.append(digits.data(), end - digits.data());
}

void appendTwoDigits(QByteArray& out, int number) {
    out.append(char('0' + number / 10 % 10));
    out.append(char('0' + number % 10));
}

// "2026-12-13 09:15:02", as in the record files.
void appendDateTime(QByteArray& out, const record::Attempt& attempt) {
    appendNumber(out, attempt.date.year());
    out.append('-');
    appendTwoDigits(out, attempt.date.month());
    out.append('-');
    appendTwoDigits(out, attempt.date.day());
    out.append(' ');
    appendTwoDigits(out, attempt.time.hour());
    out.append(':');
    appendTwoDigits(out, attempt.time.minute());
    out.append(':');
    appendTwoDigits(out, attempt.time.second());
}

// "66+35", "3×4": factKey's cell, without a string made for each of a million problems.
void appendFact(QByteArray& out, const record::Fact& fact) {
    static const std::array<QByteArray, 4> signs = {"+", "-", "\xC3\x97", "\xC3\xB7"};
    appendNumber(out, fact.left);
    out.append(signs[static_cast<std::size_t>(fact.operation)]);
    appendNumber(out, fact.right);
}

// The pupil's and name cells of a file are the same few texts over and over.
class TextCells {
  public:
    const QByteArray& cell(const QString& text) {
        if (text.isSharedWith(lastText_) || text == lastText_) return lastCell_;
        lastText_ = text;
        lastCell_ = record::csvTextCell(text);
        return lastCell_;
    }

  private:
    QString lastText_;
    QByteArray lastCell_ = record::csvTextCell(QString());
};

QByteArray headerOf(const char* header) { return QByteArray(kBom) + header + "\r\n"; }

}  // namespace

QByteArray attemptsCsv(const std::vector<const record::Attempt*>& attempts) {
    QByteArray out =
        headerOf("日時,ユーザー,なまえ,パターン,時間（分）,点数,まちがい,かかった時間（秒）");
    out.reserve(out.size() + static_cast<qsizetype>(attempts.size()) * 64);
    TextCells pupils;
    TextCells names;
    for (const record::Attempt* attempt : attempts) {
        appendDateTime(out, *attempt);
        out.append(',');
        out.append(pupils.cell(attempt->pupil));
        out.append(',');
        out.append(names.cell(attempt->name));
        for (const int number : {attempt->patternNo, attempt->timeLimitMinutes, attempt->score,
                                 attempt->misses, attempt->secondsUsed}) {
            out.append(',');
            appendNumber(out, number);
        }
        out.append("\r\n");
    }
    return out;
}

QByteArray problemsCsv(const std::vector<const record::Attempt*>& attempts) {
    QByteArray out = headerOf("日時,ユーザー,パターン,もんだい,こたえ,はじめのこたえ,せいかい");
    out.reserve(out.size() +
                static_cast<qsizetype>(attempts.size()) * record::kProblemsPerAttempt * 48);
    TextCells pupils;
    QByteArray leading;  // the cells every problem of one test starts with
    for (const record::Attempt* attempt : attempts) {
        leading.clear();
        appendDateTime(leading, *attempt);
        leading.append(',');
        leading.append(pupils.cell(attempt->pupil));
        leading.append(',');
        appendNumber(leading, attempt->patternNo);
        for (const record::ProblemAttempt& problem : attempt->problems) {
            out.append(leading);
            out.append(',');
            appendFact(out, problem.fact);
            out.append(',');
            appendNumber(out, problem.correctAnswer);
            out.append(',');
            if (problem.firstAnswer) appendNumber(out, *problem.firstAnswer);
            out.append(problem.right() ? ",1\r\n" : ",0\r\n");
        }
    }
    return out;
}

}  // namespace teacher
