// SPDX-License-Identifier: GPL-3.0-or-later

// poratta-keisan-sheets: practice sheets of the question patterns. Without arguments it opens
// its window; with arguments it writes a PDF and opens none, so it runs in scripts and on
// machines without a display.

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QStringList>
#include <cstdio>

#include "build/BuildInfo.h"
#include "domain/CommandLineText.h"
#include "icon/ProgramIcon.h"
#include "print/QtTranslation.h"
#include "print/SheetDialog.h"
#include "print/SheetPdf.h"
#include "sheets/RecordReview.h"
#include "sheets/SheetCommandLine.h"
#include "ui/DisplayCheck.h"
#include "worksheets/PracticeSheet.h"

namespace {

constexpr int kCannotWrite = 1;
constexpr int kNoDisplay = 1;
constexpr int kBadArguments = 2;
// No record to read, or nothing missed in it: nothing is written.
constexpr int kNoReview = 1;

// A run without a desktop session (cron, a build machine) makes Qt note the missing runtime
// folder; that note is no failure and must not look like one on standard error.
void quietenSessionNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith(QStringLiteral("QStandardPaths:"))) return;
    domain::print(stderr, qFormatLogMessage(type, context, text) + u'\n');
}

// The review sheets of the record; the status to end with when there are none (nothing is
// written then, and one line says why).
std::optional<int> makeReview(const sheets::SheetRequest& request, domain::MessageLanguage language,
                              std::vector<worksheets::PracticeSheet>& made) {
    const storage::ChosenFolder folder = sheets::reviewDataFolder(
        request.review->dataFolder, QCoreApplication::applicationDirPath(), language);
    if (!folder.problem.isEmpty()) {
        domain::print(stderr, QStringLiteral("poratta-keisan-sheets: %1\n").arg(folder.problem));
        return kNoReview;
    }
    const sheets::RecordReview review = sheets::reviewFromRecord(
        folder.folder, request.review->pupil, request.sheetCount, request.recipe.perPage,
        request.seed.value_or(worksheets::freshSeed()), language);
    if (!review.problem.isEmpty()) {
        domain::print(stderr, QStringLiteral("poratta-keisan-sheets: %1\n").arg(review.problem));
        return kNoReview;
    }
    for (const QString& note : review.notes) {
        domain::print(stderr, QStringLiteral("poratta-keisan-sheets: %1\n").arg(note));
    }
    made = review.sheets;
    return std::nullopt;
}

int writeFromCommandLine(int argc, char* argv[]) {
    const domain::MessageLanguage language = domain::systemMessageLanguage();
    const sheets::ParsedCommandLine parsed =
        sheets::parseSheetCommandLine(domain::argumentsAfterName(argc, argv), language);
    switch (parsed.verdict) {
        case sheets::CommandLineVerdict::ShowHelp:
            domain::print(stdout, sheets::sheetUsageText(language));
            return 0;
        case sheets::CommandLineVerdict::ShowVersion:
            domain::print(stdout, QStringLiteral("poratta-keisan-sheets %1\n")
                                      .arg(QLatin1String(buildinfo::kVersion)));
            return 0;
        case sheets::CommandLineVerdict::Refuse:
            domain::print(stderr,
                          QStringLiteral("poratta-keisan-sheets: %1\n").arg(parsed.problem));
            domain::print(stderr, sheets::sheetUsageText(language));
            return kBadArguments;
        case sheets::CommandLineVerdict::Make:
            break;
    }
    // Only a PDF is written: no window opens, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietenSessionNotes);
    QGuiApplication application(argc, argv);
    const sheets::SheetRequest& request = parsed.request;
    std::vector<worksheets::PracticeSheet> sheets;
    if (request.review) {
        const std::optional<int> refused = makeReview(request, language, sheets);
        if (refused) return *refused;
    } else {
        const worksheets::SheetSet set{request.recipe,
                                       request.seed.value_or(worksheets::freshSeed()),
                                       request.firstSheet, request.sheetCount};
        sheets = worksheets::makePracticeSheets(set);
    }
    QString problem;
    const bool written = request.toStandardOutput()
                             ? print::writeSheetsPdfToStandardOutput(sheets, request.withAnswerKey,
                                                                     &problem, language)
                             : print::writeSheetsPdf(request.outputPath, sheets,
                                                     request.withAnswerKey, &problem, language);
    if (!written) {
        domain::print(stderr,
                      QStringLiteral("poratta-keisan-sheets: %1\n").arg(problem.simplified()));
        return kCannotWrite;
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc > 1) return writeFromCommandLine(argc, argv);
    if (const QString why = ui::missingDisplay(ui::processDisplayEnvironment()); !why.isEmpty()) {
        domain::print(stderr, domain::inLanguage(
                                  domain::systemMessageLanguage(),
                                  QStringLiteral("poratta-keisan-sheets: no display to show the "
                                                 "window on (%1)\n"),
                                  QStringLiteral("poratta-keisan-sheets: ウィンドウを出す画面が"
                                                 "ありません（%1）\n"))
                                  .arg(why));
        return kNoDisplay;
    }
    // The window class (X11) and the application id (Wayland) are the desktop
    // id, so docks tie the window to the launcher.
    QApplication::setApplicationName(QStringLiteral("jp.poratta.keisan.sheets"));
    QApplication::setApplicationVersion(QLatin1String(buildinfo::kVersion));
    QApplication::setDesktopFileName(QStringLiteral("jp.poratta.keisan.sheets"));
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setWindowIcon(icon::programIcon({16, 24, 32, 48, 64, 128, 256}));
    print::installJapaneseQtTranslation(application);
    print::SheetDialog dialog;
    dialog.show();
    return QApplication::exec();
}
