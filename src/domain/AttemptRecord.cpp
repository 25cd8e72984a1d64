// SPDX-License-Identifier: GPL-3.0-or-later

#include "domain/AttemptRecord.h"

#include "domain/Problem.h"

namespace domain {

namespace {

// The signs of the operations on the board, by Operation.
const std::array<QChar, 4> kBoardSigns{QChar(0xFF0B), QChar(0xFF0D), QChar(0x00D7), QChar(0x00F7)};

// Indexed by the Operation's value, so the table's order must follow the enum: Plus, Minus, Times,
// Divide.
QChar boardSignOf(Operation operation) { return kBoardSigns[static_cast<std::size_t>(operation)]; }

std::optional<Operation> operationOfBoardSign(QStringView sign) {
    // Only a single character equal to one of the four board signs gives an operation. "＋" gives
    // Plus; an empty or longer text gives nothing.
    if (sign.size() != 1) return std::nullopt;
    for (std::size_t i = 0; i < kBoardSigns.size(); ++i) {
        if (kBoardSigns[i] == sign.front()) return static_cast<Operation>(i);
    }
    return std::nullopt;
}

QString fullWidthDigits(int number) {
    QString text = QString::number(number);
    // Each ASCII digit is moved by its offset from '0' onto U+FF10, so 15 becomes "１５".
    for (QChar& c : text) c = QChar(c.unicode() - u'0' + 0xFF10);
    return text;
}

}  // namespace

std::optional<int> smallNumber(QStringView text) {
    // Capping the text at four characters keeps the value below 10000. "0042" gives 42; "",
    // "12345" and "-3" give nothing.
    if (text.isEmpty() || text.size() > 4) return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

std::optional<Fact> factOf(const domain::ShownProblem& shown) {
    const auto left = smallNumber(shown.leftText);
    const auto right = smallNumber(shown.rightText);
    const auto operation = operationOfBoardSign(shown.operatorText);
    // If any of the three parts fails, the whole row counts as no problem.
    if (!left || !right || !operation) return std::nullopt;
    return Fact{*left, *operation, *right};
}

domain::ShownProblem shownProblemOf(const Fact& fact) {
    // This is factOf's inverse for numbers 0..9999: plain digits and the board's sign.
    return {QString::number(fact.left), QString(boardSignOf(fact.operation)),
            QString::number(fact.right)};
}

QString factText(const Fact& fact) {
    return fullWidthDigits(fact.left) + boardSignOf(fact.operation) + fullWidthDigits(fact.right);
}

Attempt attemptAtFirstGrading(const domain::SessionRows& rows, const domain::QuizResult& result,
                              int patternNo, int timeLimitMinutes, const QDate& date,
                              const QTime& time, const QString& pupil) {
    Attempt attempt;
    attempt.date = date;
    // Rebuilt from hour, minute and second, so any milliseconds are dropped and the record keeps
    // whole seconds.
    attempt.time = QTime(time.hour(), time.minute(), time.second());
    attempt.pupil = pupil;
    attempt.patternNo = patternNo;
    attempt.timeLimitMinutes = timeLimitMinutes;
    attempt.score = result.score();
    attempt.misses = result.misses;
    // For example, 3 minutes 25 seconds is stored as 205.
    attempt.secondsUsed = result.minutes * 60 + result.seconds;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ProblemAttempt& problem = attempt.problems[i];
        // A row that is no problem is kept as the default Fact, 0 + 0. Each row is written to
        // problems[i], so rows must not outnumber kProblemsPerAttempt.
        problem.fact = factOf(rows[i].problem).value_or(Fact{});
        problem.correctAnswer = rows[i].correctAnswer;
        // An empty box stays empty here and later counts as wrong.
        problem.firstAnswer = rows[i].entered;
    }
    return attempt;
}

}  // namespace domain
