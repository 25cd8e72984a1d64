// SPDX-License-Identifier: GPL-3.0-or-later

// Another program recording tests into a data folder: "<folder> <pupil> <count>" records count
// tests of the pupil, one after the other, and prints "done".

#include <cstdio>

#include "storage/AttemptLog.h"

int main(int argc, char* argv[]) {
    if (argc != 4) return 2;
    const storage::AttemptLog log(QString::fromLocal8Bit(argv[1]));
    const int count = QByteArray(argv[3]).toInt();
    domain::Attempt attempt;
    attempt.date = QDate(2026, 12, 13);
    attempt.pupil = QString::fromLocal8Bit(argv[2]);
    attempt.patternNo = 3;
    attempt.timeLimitMinutes = 5;
    attempt.score = 100;
    for (int i = 0; i < count; ++i) {
        attempt.time = QTime(0, 0).addSecs(i);
        attempt.secondsUsed = i;
        for (auto& problem : attempt.problems) {
            problem.fact = {i % 90 + 10, domain::Operation::Plus, 5};
            problem.correctAnswer = i % 90 + 15;
            problem.firstAnswer = problem.correctAnswer;
        }
        if (!log.record(attempt).recorded) return 1;
    }
    std::puts("done");
    return 0;
}
