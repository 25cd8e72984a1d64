// SPDX-License-Identifier: GPL-3.0-or-later

// What keeping the record of tests costs: the pupil's side (handing a test to the recorder, as
// the grade button does), the writer's side (one row appended and synced), and reading a class
// year of 100,000 tests back.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "app/AttemptRecorder.h"
#include "storage/AttemptLog.h"

namespace {

domain::Attempt sampleAttempt(int pupil, int number) {
    domain::Attempt attempt;
    attempt.date = QDate(2026, 4, 1).addDays(number / 40);
    attempt.time = QTime(9, 0).addSecs(number % 40 * 60);
    attempt.pupil = QStringLiteral("pupil%1").arg(pupil, 2, 10, QLatin1Char('0'));
    attempt.patternNo = number % 22 + 1;
    attempt.timeLimitMinutes = 5;
    attempt.misses = number % 3;
    attempt.score = 100 - 10 * attempt.misses;
    attempt.secondsUsed = 60 + number % 200;
    for (int i = 0; i < domain::kProblemsPerAttempt; ++i) {
        auto& problem = attempt.problems[std::size_t(i)];
        problem.fact = {10 + (number + i) % 89, domain::Operation::Plus, 1 + i};
        problem.correctAnswer = problem.fact.left + problem.fact.right;
        problem.firstAnswer =
            i < attempt.misses ? problem.correctAnswer + 1 : problem.correctAnswer;
    }
    return attempt;
}

// The grade button's share: the row is handed to the writer's thread.
void handToTheRecorder(benchmark::State& state) {
    QTemporaryDir data;
    app::AttemptRecorder recorder(data.path());
    int number = 0;
    const domain::Attempt attempt = sampleAttempt(1, number++);
    for (auto _ : state) recorder.record(attempt);
    recorder.waitForPending();
}
BENCHMARK(handToTheRecorder)->Unit(benchmark::kMicrosecond)->Iterations(200);

// The writer's share: one row appended and synced to this machine's disk.
void appendAndSync(benchmark::State& state) {
    QTemporaryDir data(QDir::homePath() + QStringLiteral("/.record-bench-XXXXXX"));
    const storage::AttemptLog log(data.path());
    int number = 0;
    for (auto _ : state) {
        if (!log.record(sampleAttempt(1, number++)).recorded) state.SkipWithError("not recorded");
    }
}
BENCHMARK(appendAndSync)->Unit(benchmark::kMillisecond)->Iterations(100);

// A class year: 30 pupils, 100,000 tests, read back whole.
void readAClassYear(benchmark::State& state) {
    QTemporaryDir data;
    QDir(data.path()).mkdir(QStringLiteral("records"));
    constexpr int kPupils = 30;
    constexpr int kTests = 100000;
    for (int pupil = 0; pupil < kPupils; ++pupil) {
        QByteArray bytes = storage::recordFileHeader();
        for (int number = pupil; number < kTests; number += kPupils) {
            bytes += storage::attemptLine(sampleAttempt(pupil, number));
        }
        QFile file(storage::AttemptLog(data.path()).fileOf(sampleAttempt(pupil, 0).pupil));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    const storage::AttemptLog log(data.path());
    for (auto _ : state) {
        const auto reading = log.readAll();
        if (reading.record.attempts.size() != kTests) state.SkipWithError("tests missing");
        benchmark::DoNotOptimize(reading);
    }
}
BENCHMARK(readAClassYear)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
