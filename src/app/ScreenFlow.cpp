// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ScreenFlow.h"

#include <QDateTime>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include "app/AppContext.h"
#include "app/StartUp.h"
#include "app/StartupTrace.h"
#include "fonts/Fonts.h"
#include "screens/menu/MenuScreen.h"
#include "screens/quiz/QuizScreen.h"
#include "screens/results/ResultScreen.h"
#include "screens/results/TopTenScreen.h"
#include "storage/RankingStore.h"

namespace app {

namespace {

// How long a save from the result screen waits for other programs' saves of the same list: a
// class saving at once on a network folder queues up, and the window keeps painting meanwhile.
constexpr int kSaveLockWaitMs = 15000;

// Runs work on a worker thread and waits for it in an event loop of its own, so the windows keep
// painting while the lists' folder is slow or other programs hold a list's lock; the pupil's
// input waits, so nothing is pressed twice. For the caller the work is done when this returns.
template <class Work>
auto besideTheWindow(Work work) {
    using Outcome = decltype(work());
    QFutureWatcher<Outcome> watcher;
    QEventLoop waiting;
    QObject::connect(&watcher, &QFutureWatcher<Outcome>::finished, &waiting, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run(std::move(work)));
    if (!watcher.isFinished()) waiting.exec(QEventLoop::ExcludeUserInputEvents);
    return watcher.result();
}

storage::SaveOutcome saveBesideTheWindow(const QString& listsFolder, int patternNo,
                                         const domain::NewResult& result, const QString& name) {
    return besideTheWindow([listsFolder, patternNo, result, name] {
        return storage::RankingStore(listsFolder, kSaveLockWaitMs)
            .saveResult(patternNo, result, name);
    });
}

// The first grading of a test, kept for the teacher with the problems as the board held them.
void recordQuiz(AppContext& app, const domain::QuizSession& session,
                const domain::QuizResult& result) {
    if (!app.recorder) return;
    const QDateTime now = QDateTime::currentDateTime();
    app.lastAttempt = domain::attemptAtFirstGrading(session.rows(), result, app.choice.patternNo,
                                                    app.choice.quizMinutes.value_or(0), now.date(),
                                                    now.time(), app.pupil);
    app.recorder->record(app.lastAttempt);
}

// The name typed for the top 10, tied to the test it was typed for.
void recordName(AppContext& app, const QString& name) {
    if (!app.recorder || app.lastAttempt.pupil.isEmpty()) return;
    app.lastAttempt.name = name;
    app.recorder->recordName(app.lastAttempt);
}

// Closes one screen and opens another, the opened one first so that the pupil never sees the
// program without a window.
void move(AppContext& app, ScreenId from, ScreenId to) {
    app.screens.show(to);
    app.screens.close(from);
}

ScreenRegistry::Factory menuFactory(AppContext& app) {
    return [&app]() -> std::unique_ptr<ui::ScreenWindow> {
        auto menu = std::make_unique<screens::MenuScreen>(app.choice);
        startuptrace::mark("menu built");
        screens::MenuScreen* screen = menu.get();
        QObject::connect(screen, &screens::MenuScreen::timeChosen, screen,
                         [&app](int minutes) { app.choice.quizMinutes = minutes; });
        QObject::connect(screen, &screens::MenuScreen::layoutChosen, screen,
                         [&app](domain::LayoutSize size) { app.choice.layout = size; });
        QObject::connect(screen, &screens::MenuScreen::quizChosen, screen, [&app](int patternNo) {
            app.choice.patternNo = patternNo;
            move(app, ScreenId::Menu, ScreenId::Quiz);
        });
        // The menu stays as it was behind the list, with its mode and choices.
        QObject::connect(screen, &screens::MenuScreen::topTenChosen, screen, [&app](int patternNo) {
            app.choice.patternNo = patternNo;
            app.screens.show(ScreenId::TopTen);
            app.screens.hide(ScreenId::Menu);
        });
        QObject::connect(screen, &screens::MenuScreen::endRequested, screen,
                         [&app] { app.screens.endProgram(); });
        return menu;
    };
}

ScreenRegistry::Factory resultFactory(AppContext& app) {
    return [&app]() -> std::unique_ptr<ui::ScreenWindow> {
        auto readStoredList = [&app] {
            app.waitForLists();
            return storage::RankingStore(app.listsFolder).read(app.choice.patternNo).list;
        };
        auto results = std::make_unique<screens::ResultScreen>(app.files, app.choice,
                                                               app.lastResult, readStoredList);
        screens::ResultScreen* screen = results.get();
        QObject::connect(screen, &screens::ResultScreen::backRequested, screen,
                         [&app] { move(app, ScreenId::Result, ScreenId::Quiz); });
        QObject::connect(screen, &screens::ResultScreen::nameConfirmed, screen,
                         [&app, screen](const domain::NewResult& result, const QString& name) {
                             // The list is placed into again as it is on disk now: another program
                             // on the same folder may have saved a result since the screen opened,
                             // and the pupil is shown the place the result really got.
                             app.waitForLists();
                             screen->showSaveReport(saveBesideTheWindow(
                                 app.listsFolder, app.choice.patternNo, result, name));
                             recordName(app, name);
                             // Shown anew, the window takes the size of what it now shows.
                             app.screens.hide(ScreenId::Result);
                             app.screens.show(ScreenId::Result);
                         });
        return results;
    };
}

// The list is read and erased beside the window, which keeps painting while the lists' folder
// is slow or another program holds the list's lock.
ScreenRegistry::Factory topTenFactory(AppContext& app) {
    return [&app]() -> std::unique_ptr<ui::ScreenWindow> {
        app.waitForLists();
        auto topTen = std::make_unique<screens::TopTenScreen>(app.choice);
        screens::TopTenScreen* screen = topTen.get();
        const QString listsFolder = app.listsFolder;
        const int patternNo = app.choice.patternNo;
        screen->showList(besideTheWindow([listsFolder, patternNo] {
            return storage::RankingStore(listsFolder).read(patternNo).list;
        }));
        QObject::connect(screen, &screens::TopTenScreen::eraseRequested, screen,
                         [screen, listsFolder, patternNo] {
                             // Events run while the list is erased: the window may be gone.
                             const QPointer<screens::TopTenScreen> erasedFrom(screen);
                             const bool erased = besideTheWindow([listsFolder, patternNo] {
                                 return storage::RankingStore(listsFolder).erase(patternNo);
                             });
                             if (erasedFrom) erasedFrom->showEraseOutcome(erased);
                         });
        QObject::connect(screen, &screens::TopTenScreen::backRequested, screen,
                         [&app] { move(app, ScreenId::TopTen, ScreenId::Menu); });
        return topTen;
    };
}

}  // namespace

ScreenRegistry::Factory quizScreenFactory(AppContext& app,
                                          std::shared_ptr<domain::QuizSession> session) {
    return [&app, session]() -> std::unique_ptr<ui::ScreenWindow> {
        auto test = std::make_unique<screens::QuizScreen>(app.files, app.choice, session);
        screens::QuizScreen* screen = test.get();
        // The graded board waits, hidden, while the result screen shows the score.
        QObject::connect(screen, &screens::QuizScreen::graded, screen,
                         [&app, session](const domain::QuizResult& result) {
                             recordQuiz(app, *session, result);
                             app.lastResult = result;
                             app.screens.show(ScreenId::Result);
                             app.screens.hide(ScreenId::Quiz);
                         });
        QObject::connect(screen, &screens::QuizScreen::menuRequested, screen,
                         [&app] { move(app, ScreenId::Quiz, ScreenId::Menu); });
        return test;
    };
}

void installScreens(AppContext& app) {
    app.screens.setFactory(ScreenId::Quiz,
                           quizScreenFactory(app, std::make_shared<domain::QuizSession>()));
    app.screens.setFactory(ScreenId::Menu, menuFactory(app));
    app.screens.setFactory(ScreenId::Result, resultFactory(app));
    app.screens.setFactory(ScreenId::TopTen, topTenFactory(app));
}

void startProgram(AppContext& app, ListsPreparation preparation) {
    installScreens(app);
    StartUp(app).load(preparation);
}

}  // namespace app
