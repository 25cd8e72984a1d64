// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QStandardPaths>
#include <QTextStream>
#include <optional>

#include "app/AppContext.h"
#include "app/CommandLine.h"
#include "app/DisplayCheck.h"
#include "app/ScreenFlow.h"
#include "storage/FileLocations.h"
#include "ui/Controls.h"
#include "ui/Pictures.h"

namespace {

// Help, version and mistakes are answered before anything needs a display.
std::optional<int> answerCommandLine(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    switch (commandLineAction(arguments)) {
        case CommandLineAction::Run:
            return std::nullopt;
        case CommandLineAction::Help:
            QTextStream(stdout) << usageText();
            return 0;
        case CommandLineAction::Version:
            QTextStream(stdout) << versionText();
            return 0;
        case CommandLineAction::Misuse:
            QTextStream(stderr) << "poratta-keisan: unknown argument " << arguments.join(' ')
                                << "\n"
                                << usageText();
            return 2;
    }
    return 2;
}

// The folders of the program's own files and of the lists, from the
// executable's path, the environment and the user's data folder.
void locateFiles(AppContext& app) {
    const QString executableFolder = QCoreApplication::applicationDirPath();
    app.files.setFolder(
        ownFilesFolder(executableFolder, QStringLiteral(PORATTA_INSTALLED_DATA_FROM_BIN)));
    // Named here, not by the application's name (the desktop id), so the
    // lists stay where every earlier version kept them.
    const QString userData =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
            .filePath(QStringLiteral("poratta-keisan"));
    app.listsFolder =
        listsFolder(executableFolder, qEnvironmentVariable(kListsFolderVariable), userData);
    // The pupils would find out only when a result is not saved.
    if (!prepareListsFolder(app.listsFolder)) {
        QTextStream(stderr) << "poratta-keisan: cannot create the folder of the lists "
                            << QDir::toNativeSeparators(QDir(app.listsFolder).filePath("kei2"))
                            << '\n';
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    if (const auto status = answerCommandLine(argc, argv)) return *status;
    if (const QString problem = missingDisplay(processDisplayEnvironment()); !problem.isEmpty()) {
        QTextStream(stderr) << problem << '\n';
        return 1;
    }
    // The window class (X11) and the application id (Wayland) are the desktop
    // id, so docks tie the windows to the launcher.
    QApplication::setApplicationName(QStringLiteral("jp.poratta.keisan"));
    QApplication::setApplicationVersion(QStringLiteral(PORATTA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("jp.poratta.keisan"));
    QApplication application(argc, argv);
    // Screens come and go (the menu is closed while a test runs), so the
    // program ends only through the menu's "おわり".
    QApplication::setQuitOnLastWindowClosed(false);
    // The design's flat colours on every desktop, whatever its theme.
    layout::useProgramLook();
    AppContext app;
    locateFiles(app);
    QApplication::setWindowIcon(QIcon(layout::loadPicture(
        app.files.path(programfiles::picturePath(programfiles::Picture::Icon)))));
    startProgram(app);
    return QApplication::exec();
}
