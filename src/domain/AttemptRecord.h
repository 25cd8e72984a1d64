// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <array>
#include <optional>

#include "domain/DistinctFill.h"
#include "domain/Grading.h"
#include "domain/QuizResult.h"
#include "domain/QuizSession.h"

namespace domain {

// What the program keeps of every test a pupil takes, for the teacher: when and by whom it was
// taken, its result, and each problem with the pupil's first answer. The record files' bytes are
// storage's (RecordCsvCodec).

enum class Operation { Plus, Minus, Times, Divide };

// One arithmetic fact, such as 8 + 7: small and comparable, so a class year of tests can be
// counted up quickly.
struct Fact {
    int left = 0;
    Operation operation = Operation::Plus;
    int right = 0;

    auto operator<=>(const Fact&) const = default;
};

// A whole number of at most four plain digits (the board's numbers and the record's cells never
// have more); nothing for anything else, a sign included.
std::optional<int> smallNumber(QStringView text);

// The fact a board row shows; nothing for a row that is no problem (empty or not numbers).
std::optional<Fact> factOf(const domain::ShownProblem& shown);
// The board row of a fact, as the test shows it.
domain::ShownProblem shownProblemOf(const Fact& fact);
// The fact in the board's full-width digits and signs, for a teacher to read: "８＋７".
QString factText(const Fact& fact);

struct ProblemAttempt {
    Fact fact;
    int correctAnswer = 0;
    domain::EnteredAnswer firstAnswer;  // nothing when the box was left empty
    bool right() const { return domain::isRight(firstAnswer, correctAnswer); }

    bool operator==(const ProblemAttempt&) const = default;
};

inline constexpr int kProblemsPerAttempt = 10;

// One test, as first graded (by the grade button or by the time limit).
struct Attempt {
    QDate date;  // local date and time of the first grading, whole seconds
    QTime time;
    QString pupil;  // the login name of who took it
    QString name;   // typed for the top 10 when the result was placed; empty otherwise
    int patternNo = 0;
    int timeLimitMinutes = 0;
    int score = 0;
    int misses = 0;
    int secondsUsed = 0;
    std::array<ProblemAttempt, kProblemsPerAttempt> problems{};

    bool operator==(const Attempt&) const = default;
};

// The test on the board at its first grading: what each row asked and the answer it held then.
Attempt attemptAtFirstGrading(const domain::SessionRows& rows, const domain::QuizResult& result,
                              int patternNo, int timeLimitMinutes, const QDate& date,
                              const QTime& time, const QString& pupil);

}  // namespace domain
