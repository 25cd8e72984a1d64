// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/CommandLineExport.h"

#include <QDir>

#include "domain/ClassRecord.h"
#include "teacher/AttemptExport.h"
#include "teacher/ClassData.h"
#include "teacher/ClassFolder.h"
#include "teacher/ExportFile.h"

namespace teacher {

namespace {

using domain::inLanguage;

// Every standard-error line this file writes after the folder check goes through here, so it reads
// as a message from the named program.
QString withName(const QString& line) { return QStringLiteral("poratta-keisan-teacher: ") + line; }

}  // namespace

// The order of the steps matters. First the folder rule, then reading, then one filter, then both
// writes, and only then the reading problems. A damaged or unreadable record still yields whatever
// exports could be written.
ExportRun runExports(const TeacherRequest& request, const QString& executableFolder,
                     domain::MessageLanguage language) {
    ExportRun run;
    const ClassFolder folder = classFolderInUse(request.dataFolder, executableFolder);
    // A folder refused by the rule stops the run before anything is read, with kFolderRefused. Its
    // problem text is passed on without the program-name prefix.
    if (!folder.problem.isEmpty()) {
        run.messages << folder.problem;
        run.exitCode = kFolderRefused;
        return run;
    }
    const ClassData data = loadClassData(folder.folder);
    // An empty folder name is printed as "-", so the message never ends in nothing.
    if (data.folderMissing) {
        // An empty export of a mistyped folder would look like a class that took no test.
        run.messages << withName(inLanguage(language, QStringLiteral("no such folder: %1"),
                                            QStringLiteral("フォルダがありません: %1"))
                                     .arg(folder.folder.isEmpty()
                                              ? QStringLiteral("-")
                                              : QDir::toNativeSeparators(folder.folder)));
        run.exitCode = kExportFailed;
        return run;
    }
    // The filter runs once, and the same pointer list feeds both outputs. The two files therefore
    // describe the same tests.
    const std::vector<const domain::Attempt*> attempts =
        domain::filteredAttempts(data.reading.attempts, request.filter);
    // path is a reference into the request, which outlives the loop. csv is one of the two CSV
    // builders.
    struct Output {
        const std::optional<QString>& path;
        QByteArray (*csv)(const std::vector<const domain::Attempt*>&);
    };
    for (const Output& output : {Output{request.attemptsOutput, attemptsCsv},
                                 Output{request.problemsOutput, problemsCsv}}) {
        // An output not asked for is skipped. A failed write sets kExportFailed but the loop goes
        // on, so the other file is still tried.
        if (!output.path) continue;
        const ExportOutcome outcome = writeExportFile(*output.path, output.csv(attempts), language);
        if (!outcome.written) {
            run.messages << withName(outcome.problem);
            run.exitCode = kExportFailed;
        }
    }
    // These failures come after the writes. With one unreadable file and both outputs written, the
    // run still exits with kExportFailed.
    for (const QString& problem : data.problems) {
        run.messages << withName(problem);
        run.exitCode = kExportFailed;
    }
    // Damaged lines are only reported and leave the exit code as it was. Three damaged lines with
    // both files written gives exit 0 and one message.
    if (data.reading.damagedLines > 0) {
        run.messages << withName(inLanguage(language, QStringLiteral("damaged lines: %1"),
                                            QStringLiteral("こわれた行: %1"))
                                     .arg(data.reading.damagedLines));
    }
    return run;
}

}  // namespace teacher
