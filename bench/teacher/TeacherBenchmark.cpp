// SPDX-License-Identifier: GPL-3.0-or-later

// A class year: 30 pupils, 100,020 tests, as record files. What the teacher waits for: reading
// them and filling the table (opening the window's data), the whole window reading them, and
// both exports written to a file.
//
//   build/bench/teacher/teacher_benchmark --benchmark_repetitions=5

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

#include "MadeUpClass.h"
#include "domain/ClassRecord.h"
#include "teacher/AttemptExport.h"
#include "teacher/AttemptTableModel.h"
#include "teacher/ClassData.h"
#include "teacher/ExportFile.h"
#include "teacher/TeacherWindow.h"

namespace {

constexpr int kPupils = 30;
constexpr int kTestsPerPupil = 3334;  // 100,020 tests in all

// The class year, written once for every benchmark of the run.
const QString& classFolder() {
    static QTemporaryDir folder;
    static const bool written = [] {
        madeup::ClassShape shape;
        shape.pupils = kPupils;
        shape.testsPerPupil = kTestsPerPupil;
        shape.days = 200;  // a school year's days of lessons
        return madeup::writeRecordFiles(folder.path(), madeup::madeUpAttempts(shape));
    }();
    if (!written) std::abort();
    static const QString path = folder.path();
    return path;
}

void ReadAndFillTable(benchmark::State& state) {
    const QString& folder = classFolder();
    for (auto _ : state) {
        auto data = std::make_shared<const teacher::ClassData>(teacher::loadClassData(folder));
        teacher::AttemptTableModel model;
        model.showAttempts(data, domain::filteredAttempts(data->reading.attempts, {}));
        benchmark::DoNotOptimize(model.rowCount());
        state.counters["tests"] = double(model.rowCount());
    }
}
BENCHMARK(ReadAndFillTable)->Unit(benchmark::kMillisecond)->UseRealTime();

// Everything the window does on opening and on "読みなおす": every tab filled.
void WindowReload(benchmark::State& state) {
    qputenv("PORATTA_KEISAN_DATA_DIR", QFile::encodeName(classFolder()));
    teacher::TeacherWindow window(classFolder(), QDir::tempPath());
    for (auto _ : state) {
        window.reload();
        benchmark::DoNotOptimize(window.data().reading.attempts.size());
    }
}
BENCHMARK(WindowReload)->Unit(benchmark::kMillisecond)->UseRealTime();

template <QByteArray (*csv)(const std::vector<const domain::Attempt*>&)>
void ExportAll(benchmark::State& state) {
    const teacher::ClassData data = teacher::loadClassData(classFolder());
    const std::vector<const domain::Attempt*> attempts =
        domain::filteredAttempts(data.reading.attempts, {});
    QTemporaryDir out;
    const QString path = QDir(out.path()).filePath(QStringLiteral("export.csv"));
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray content = csv(attempts);
        bytes = content.size();
        const teacher::ExportOutcome outcome =
            teacher::writeExportFile(path, content, domain::MessageLanguage::English);
        if (!outcome.written) state.SkipWithError(qPrintable(outcome.problem));
    }
    state.counters["MB"] = double(bytes) / 1e6;
}
BENCHMARK(ExportAll<teacher::attemptsCsv>)
    ->Name("ExportAttempts")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(ExportAll<teacher::problemsCsv>)
    ->Name("ExportProblems")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What the command line does for both exports: read, filter, write both.
void CommandLineBothExports(benchmark::State& state) {
    QTemporaryDir out;
    for (auto _ : state) {
        const teacher::ClassData data = teacher::loadClassData(classFolder());
        const auto attempts = domain::filteredAttempts(data.reading.attempts, {});
        for (const auto& [name, bytes] :
             {std::pair{QStringLiteral("a.csv"), teacher::attemptsCsv(attempts)},
              std::pair{QStringLiteral("p.csv"), teacher::problemsCsv(attempts)}}) {
            const auto outcome = teacher::writeExportFile(QDir(out.path()).filePath(name), bytes,
                                                          domain::MessageLanguage::English);
            if (!outcome.written) state.SkipWithError(qPrintable(outcome.problem));
        }
    }
}
BENCHMARK(CommandLineBothExports)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
