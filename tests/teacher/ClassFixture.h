// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <vector>

#include "domain/AttemptRecord.h"
#include "storage/AttemptLog.h"

// A small made-up class, written through the pupils' own record: two pupils, two patterns,
// four days. In every test the first `wrong` problems got a wrong first answer, so the facts
// missed most are known: ８＋７ three times in four, ９＋６ twice, and so on.
namespace fixture {

struct Test {
    const char* pupil;
    const char* when;  // "2026-11-02 09:00:00"
    int patternNo;     // 2 (addition with a carry) or 10 (the times table)
    int wrong;
    int secondsUsed;
    const char* name;  // typed for the top 10, or empty
};

inline const std::vector<Test> kTests = {
    {"taro", "2026-11-02 09:00:00", 2, 3, 250, ""},
    {"hana", "2026-11-02 10:00:00", 2, 1, 200, "はな"},
    {"taro", "2026-11-03 09:00:00", 2, 2, 190, ""},
    {"hana", "2026-11-04 09:30:00", 10, 4, 300, ""},
    {"taro", "2026-11-05 09:00:00", 2, 0, 120, "たろう"},
};

inline domain::Fact fact(int left, domain::Operation operation, int right) {
    return {left, operation, right};
}

inline domain::Attempt attemptOf(const Test& test) {
    using domain::Operation;
    static const std::array<domain::Fact, 10> additions = {
        fact(8, Operation::Plus, 7), fact(9, Operation::Plus, 6), fact(7, Operation::Plus, 5),
        fact(6, Operation::Plus, 8), fact(5, Operation::Plus, 9), fact(4, Operation::Plus, 7),
        fact(3, Operation::Plus, 9), fact(8, Operation::Plus, 4), fact(9, Operation::Plus, 9),
        fact(7, Operation::Plus, 7)};
    static const std::array<domain::Fact, 10> products = {
        fact(3, Operation::Times, 4), fact(6, Operation::Times, 7), fact(8, Operation::Times, 9),
        fact(2, Operation::Times, 9), fact(5, Operation::Times, 5), fact(4, Operation::Times, 6),
        fact(7, Operation::Times, 3), fact(9, Operation::Times, 2), fact(6, Operation::Times, 6),
        fact(1, Operation::Times, 8)};
    const auto& facts = test.patternNo == 10 ? products : additions;
    domain::Attempt attempt;
    const QDateTime when = QDateTime::fromString(QString::fromLatin1(test.when),
                                                 QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    attempt.date = when.date();
    attempt.time = when.time();
    attempt.pupil = QString::fromUtf8(test.pupil);
    attempt.name = QString::fromUtf8(test.name);
    attempt.patternNo = test.patternNo;
    attempt.timeLimitMinutes = 10;
    attempt.secondsUsed = test.secondsUsed;
    for (std::size_t i = 0; i < facts.size(); ++i) {
        domain::ProblemAttempt& problem = attempt.problems[i];
        problem.fact = facts[i];
        problem.correctAnswer = facts[i].operation == Operation::Times
                                    ? facts[i].left * facts[i].right
                                    : facts[i].left + facts[i].right;
        // One wrong answer is an empty box: it counts as missed and exports as an empty cell.
        if (int(i) < test.wrong) {
            if (i == 1)
                problem.firstAnswer.reset();
            else
                problem.firstAnswer = problem.correctAnswer + 1;
        } else {
            problem.firstAnswer = problem.correctAnswer;
        }
    }
    attempt.misses = test.wrong;
    attempt.score = (10 - test.wrong) * 10;
    return attempt;
}

// Records the tests as the pupils' program does: the test at its grading, a name after it.
inline bool recordClass(const QString& dataFolder, const std::vector<Test>& tests = kTests) {
    const storage::AttemptLog log(dataFolder);
    for (const Test& test : tests) {
        const domain::Attempt attempt = attemptOf(test);
        domain::Attempt graded = attempt;
        graded.name.clear();
        if (!log.record(graded).recorded) return false;
        if (!attempt.name.isEmpty() && !log.recordName(attempt).recorded) return false;
    }
    return true;
}

}  // namespace fixture
