// SPDX-License-Identifier: GPL-3.0-or-later

// poratta-keisan-teacher: the class's record of tests. Without exports it opens its window; with
// --export-attempts or --export-problems it writes CSV files and opens none, so it runs in
// scripts and on machines without a display.

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QStringList>
#include <cstdio>

#include "build/BuildInfo.h"
#include "domain/CommandLineText.h"
#include "icon/ProgramIcon.h"
#include "print/QtTranslation.h"
#include "teacher/CommandLineExport.h"
#include "teacher/TeacherCommandLine.h"
#include "teacher/TeacherWindow.h"
#include "ui/DisplayCheck.h"

namespace {

constexpr int kNoDisplay = 1;
constexpr int kBadArguments = 2;

int exportFromCommandLine(int argc, char* argv[], const teacher::TeacherRequest& request,
                          domain::MessageLanguage language) {
    // Files only: no window, so no display and no GUI at all.
    QCoreApplication application(argc, argv);
    const teacher::ExportRun run =
        teacher::runExports(request, QCoreApplication::applicationDirPath(), language);
    for (const QString& message : run.messages) domain::print(stderr, message.simplified() + u'\n');
    return run.exitCode;
}

int openWindow(int argc, char* argv[], const teacher::TeacherRequest& request,
               domain::MessageLanguage language) {
    if (const QString why = ui::missingDisplay(ui::processDisplayEnvironment()); !why.isEmpty()) {
        domain::print(stderr,
                      domain::inLanguage(language,
                                         QStringLiteral("poratta-keisan-teacher: no display to "
                                                        "show the window on (%1)\n"),
                                         QStringLiteral("poratta-keisan-teacher: ウィンドウを出す"
                                                        "画面がありません（%1）\n"))
                          .arg(why));
        return kNoDisplay;
    }
    // The window class (X11) and the application id (Wayland) are the desktop id, so docks tie
    // the window to the launcher.
    QApplication::setApplicationName(QStringLiteral("jp.poratta.keisan.teacher"));
    QApplication::setApplicationVersion(QLatin1String(buildinfo::kVersion));
    QApplication::setDesktopFileName(QStringLiteral("jp.poratta.keisan.teacher"));
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setWindowIcon(icon::programIcon({16, 24, 32, 48, 64, 128, 256}));
    print::installJapaneseQtTranslation(application);
    teacher::TeacherWindow window(request.dataFolder, QCoreApplication::applicationDirPath());
    window.show();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) {
    const domain::MessageLanguage language = domain::systemMessageLanguage();
    const teacher::ParsedTeacherCommandLine parsed =
        teacher::parseTeacherCommandLine(domain::argumentsAfterName(argc, argv), language);
    switch (parsed.verdict) {
        case teacher::TeacherVerdict::ShowHelp:
            domain::print(stdout, teacher::teacherUsageText(language));
            return 0;
        case teacher::TeacherVerdict::ShowVersion:
            domain::print(stdout, QStringLiteral("poratta-keisan-teacher %1\n")
                                      .arg(QLatin1String(buildinfo::kVersion)));
            return 0;
        case teacher::TeacherVerdict::Refuse:
            domain::print(stderr,
                          QStringLiteral("poratta-keisan-teacher: %1\n").arg(parsed.problem));
            domain::print(stderr, teacher::teacherUsageText(language));
            return kBadArguments;
        case teacher::TeacherVerdict::Export:
            return exportFromCommandLine(argc, argv, parsed.request, language);
        case teacher::TeacherVerdict::OpenWindow:
            break;
    }
    return openWindow(argc, argv, parsed.request, language);
}
