// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QTextStream>
#include <optional>
#include <thread>

#include "app/AppContext.h"
#include "app/AttemptRecorder.h"
#include "app/CommandLine.h"
#include "app/FirstPaint.h"
#include "app/ScreenFlow.h"
#include "app/StartupTrace.h"
#include "build/BuildInfo.h"
#include "domain/CommandLineText.h"
#include "fonts/Fonts.h"
#include "icon/ProgramIcon.h"
#include "storage/AttemptLog.h"
#include "storage/FileLocations.h"
#include "ui/Controls.h"
#include "ui/DisplayCheck.h"

namespace {

// Help, version and mistakes are answered before anything needs a display.
std::optional<int> answerCommandLine(const app::CommandLineRequest& request,
                                     const QStringList& arguments) {
    switch (request.action) {
        case app::CommandLineAction::Run:
            return std::nullopt;
        case app::CommandLineAction::Help:
            QTextStream(stdout) << app::usageText();
            return 0;
        case app::CommandLineAction::Version:
            QTextStream(stdout) << app::versionText();
            return 0;
        case app::CommandLineAction::Misuse:
            QTextStream(stderr) << "poratta-keisan: unknown argument " << arguments.join(' ')
                                << "\n"
                                << app::usageText();
            return 2;
    }
    return 2;
}

// The folders of the program's own files and of the lists, from the
// executable's path, the folder the environment chose and the user's data folder.
void locateFiles(app::AppContext& app, const QString& chosenListsFolder) {
    const QString executableFolder = QCoreApplication::applicationDirPath();
    app.files.setFolder(
        storage::ownFilesFolder(executableFolder, QStringLiteral(PORATTA_INSTALLED_DATA_FROM_BIN)));
    // The user's data folder is named by the program ("poratta-keisan"), not by the
    // application's name (the desktop id), so the lists stay where every version kept them.
    app.listsFolder = storage::listsFolder(executableFolder, chosenListsFolder,
                                           storage::userDataFolder().value_or(QString()));
    // The pupils would find out only when a result is not saved.
    if (!storage::prepareListsFolder(app.listsFolder)) {
        QTextStream(stderr) << "poratta-keisan: cannot create the folder of the lists "
                            << QDir::toNativeSeparators(QDir(app.listsFolder).filePath("kei2"))
                            << '\n';
    }
}

// Qt's bridge to screen readers connects to the desktop's session bus when first asked, and
// with no session bus it forks a helper (the bus's autolaunch). A child forked while another
// thread holds a lock, the memory allocator's among them, can wait for it forever, and the
// bridge with it. So the bridge connects now, when the thread that ran beside Qt's start
// has ended and the lists are not yet being prepared (they are once the menu is drawn); it
// would connect at the menu's first text anyway.
void connectAccessibilityAlone(std::jthread& fontChoice) {
    if (fontChoice.joinable()) fontChoice.join();
    QAccessible::isActive();
    app::startuptrace::mark("screen readers' bridge connected");
}

// The recorder writes to the data folder as the user it runs as.
void startRecording(app::AppContext& app) {
    app.pupil = storage::currentLogin();
    app.recorder = std::make_unique<app::AttemptRecorder>(app.listsFolder);
}

}  // namespace

int main(int argc, char* argv[]) {
    app::startuptrace::mark("main entered");
    const QStringList arguments = domain::argumentsAfterName(argc, argv);
    const app::CommandLineRequest request = app::parseCommandLine(arguments);
    if (const auto status = answerCommandLine(request, arguments)) return *status;
    // A class's folder that cannot be named to the file system is refused before any window:
    // falling back to another folder would split the class's results unseen.
    const storage::ChosenFolder chosen = storage::chosenDataFolder(request.dataFolder);
    if (!chosen.problem.isEmpty()) {
        QTextStream(stderr) << chosen.problem << '\n';
        return 2;
    }
    if (const QString why = ui::missingDisplay(ui::processDisplayEnvironment()); !why.isEmpty()) {
        QTextStream(stderr) << "poratta-keisan: no display to show the window on (" << why << ")\n";
        return 1;
    }
    app::startuptrace::mark("display checked");
    // The Japanese face (fontconfig's set-up) is chosen beside Qt's own start; the trace
    // marks when that thread is done, and changes nothing of what runs.
    std::jthread fontChoice =
        fonts::chooseJapaneseFontAhead([] { app::startuptrace::mark("font chosen"); });
    // The window class (X11) and the application id (Wayland) are the desktop
    // id, so docks tie the windows to the launcher.
    QApplication::setApplicationName(QStringLiteral("jp.poratta.keisan"));
    QApplication::setApplicationVersion(QLatin1String(buildinfo::kVersion));
    QApplication::setDesktopFileName(QStringLiteral("jp.poratta.keisan"));
    QApplication application(argc, argv);
    app::startuptrace::mark("application made");
    // Screens come and go (the menu is closed while a test runs), so the
    // program ends only through the menu's "おわり".
    QApplication::setQuitOnLastWindowClosed(false);
    // The design's flat colours on every desktop, whatever its theme.
    ui::useProgramLook();
    app::startuptrace::mark("program look set");
    app::AppContext app;
    locateFiles(app, chosen.folder);
    startRecording(app);
    app::startuptrace::mark("files located");
    connectAccessibilityAlone(fontChoice);
    app::startProgram(app, app::ListsPreparation::AfterTheMenuIsDrawn);
    // Drawing the icon waits until the menu is on screen: the pupil sees the menu a
    // millisecond sooner, and the desktop takes an icon set later.
    app::onFirstPaint(
        app.screens.window(app::ScreenId::Menu), {},
        [] {
            QApplication::setWindowIcon(icon::programIcon({16, 24, 32, 48, 64}));
            app::startuptrace::mark("window icon set");
        },
        app::kFirstPaintDeadlineMs);
    return QApplication::exec();
}
