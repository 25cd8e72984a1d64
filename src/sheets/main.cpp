// SPDX-License-Identifier: GPL-3.0-or-later

// poratta-keisan-sheets: practice sheets of the question patterns. Without arguments it opens
// its window; with arguments it writes a PDF and opens none, so it runs in scripts and on
// machines without a display.

#include <QApplication>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

#include "sheets/PracticeSheet.h"
#include "sheets/SheetCommandLine.h"
#include "sheets/SheetDialog.h"
#include "sheets/SheetPdf.h"

namespace {

constexpr int kCannotWrite = 1;
constexpr int kBadArguments = 2;

QStringList argumentsAfterName(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// A run without a desktop session (cron, a build machine) makes Qt note the missing runtime
// folder; that note is no failure and must not look like one on standard error.
void quietenSessionNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith(QStringLiteral("QStandardPaths:"))) return;
    print(stderr, qFormatLogMessage(type, context, text) + u'\n');
}

int writeFromCommandLine(int argc, char* argv[]) {
    const sheets::ParsedCommandLine parsed =
        sheets::parseSheetCommandLine(argumentsAfterName(argc, argv));
    if (parsed.verdict == sheets::CommandLineVerdict::ShowHelp) {
        print(stdout, sheets::sheetUsageText());
        return 0;
    }
    if (parsed.verdict == sheets::CommandLineVerdict::Refuse) {
        print(stderr, QStringLiteral("poratta-keisan-sheets: %1\n").arg(parsed.problem));
        print(stderr, sheets::sheetUsageText());
        return kBadArguments;
    }
    // Only a PDF is written: no window opens, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietenSessionNotes);
    QGuiApplication application(argc, argv);
    const sheets::SheetRequest& request = parsed.request;
    const std::vector<sheets::PracticeSheet> sheets =
        sheets::makePracticeSheets(request.patternNo, request.sheetCount, request.seed);
    QString problem;
    if (!sheets::writeSheetsPdf(request.outputPath, sheets, request.withAnswerKey, &problem)) {
        print(stderr, QStringLiteral("poratta-keisan-sheets: %1\n").arg(problem.simplified()));
        return kCannotWrite;
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc > 1) return writeFromCommandLine(argc, argv);
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    sheets::SheetDialog dialog;
    dialog.show();
    return QApplication::exec();
}
