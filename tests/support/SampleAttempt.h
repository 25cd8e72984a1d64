// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include "domain/AttemptRecord.h"

// A test as the record keeps it, with a problem answered wrong and one left empty: the record's
// reading, writing and counting are tried on the same one.
inline domain::Attempt sampleAttempt(const QString& pupil = QStringLiteral("taro"),
                                     int minute = 15) {
    using namespace domain;
    Attempt attempt;
    attempt.date = QDate(2026, 12, 13);
    attempt.time = QTime(9, minute, 2);
    attempt.pupil = pupil;
    attempt.patternNo = 7;
    attempt.timeLimitMinutes = 5;
    attempt.misses = 2;
    attempt.score = 80;
    attempt.secondsUsed = 134;
    for (int i = 0; i < kProblemsPerAttempt; ++i) {
        ProblemAttempt& problem = attempt.problems[static_cast<std::size_t>(i)];
        problem.fact = {60 + i, i % 2 ? Operation::Minus : Operation::Plus, 35};
        problem.correctAnswer = i % 2 ? 25 + i : 95 + i;
        problem.firstAnswer = problem.correctAnswer;
    }
    attempt.problems[3].firstAnswer = 7;      // wrong
    attempt.problems[8].firstAnswer.reset();  // left empty
    return attempt;
}
