// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ScreenFlow.h"

#include "app/AppContext.h"
#include "app/StartUp.h"
#include "app/StartupTrace.h"
#include "screens/menu/MenuScreen.h"
#include "screens/results/ResultScreen.h"
#include "screens/results/TopTenScreen.h"
#include "screens/test/TestScreen.h"
#include "ui/Fonts.h"

namespace {

// Closes one screen and opens another, the opened one first so that the pupil never sees the
// program without a window.
void move(AppContext& app, ScreenId from, ScreenId to) {
    app.screens.show(to);
    app.screens.close(from);
}

ScreenRegistry::Factory menuFactory(AppContext& app) {
    return [&app]() -> std::unique_ptr<ScreenWindow> {
        if (startuptrace::enabled()) {
            // Chosen once for the whole run; picked here only to time it apart.
            layout::japaneseFontFamily();
            startuptrace::mark("font chosen");
        }
        auto menu = std::make_unique<MenuScreen>(app.choice);
        startuptrace::mark("menu built");
        MenuScreen* screen = menu.get();
        QObject::connect(screen, &MenuScreen::timeChosen, screen,
                         [&app](int minutes) { app.choice.testMinutes = minutes; });
        QObject::connect(screen, &MenuScreen::layoutChosen, screen,
                         [&app](domain::LayoutSize size) { app.choice.layout = size; });
        QObject::connect(screen, &MenuScreen::testChosen, screen, [&app](int patternNo) {
            app.choice.patternNo = patternNo;
            move(app, ScreenId::Menu, ScreenId::Test);
        });
        // The menu stays as it was behind the list, with its mode and choices.
        QObject::connect(screen, &MenuScreen::topTenChosen, screen, [&app](int patternNo) {
            app.choice.patternNo = patternNo;
            app.screens.show(ScreenId::TopTen);
            app.screens.hide(ScreenId::Menu);
        });
        QObject::connect(screen, &MenuScreen::endRequested, screen,
                         [&app] { app.screens.endProgram(); });
        return menu;
    };
}

ScreenRegistry::Factory resultFactory(AppContext& app) {
    // The result screen's variables outlast its window, as a closed screen's do.
    auto variables = std::make_shared<ResultScreenVariables>();
    return [&app, variables]() -> std::unique_ptr<ScreenWindow> {
        auto results = std::make_unique<ResultScreen>(app.files, app.listsFolder, app.choice,
                                                      app.lastResult, *variables);
        ResultScreen* screen = results.get();
        QObject::connect(screen, &ResultScreen::backRequested, screen,
                         [&app] { move(app, ScreenId::Result, ScreenId::Test); });
        // Shown anew, the window takes the size of what it now shows.
        QObject::connect(screen, &ResultScreen::nameSaved, screen, [&app] {
            app.screens.hide(ScreenId::Result);
            app.screens.show(ScreenId::Result);
        });
        return results;
    };
}

ScreenRegistry::Factory topTenFactory(AppContext& app) {
    return [&app]() -> std::unique_ptr<ScreenWindow> {
        auto topTen = std::make_unique<TopTenScreen>(app.listsFolder, app.choice);
        TopTenScreen* screen = topTen.get();
        QObject::connect(screen, &TopTenScreen::backRequested, screen,
                         [&app] { move(app, ScreenId::TopTen, ScreenId::Menu); });
        return topTen;
    };
}

}  // namespace

ScreenRegistry::Factory testScreenFactory(
    AppContext& app, std::shared_ptr<testscreen::TestScreenVariables> variables) {
    return [&app, variables]() -> std::unique_ptr<ScreenWindow> {
        auto test = std::make_unique<TestScreen>(app.files, app.choice, variables);
        TestScreen* screen = test.get();
        // The graded board waits, hidden, while the result screen shows the score.
        QObject::connect(screen, &TestScreen::graded, screen,
                         [&app](const domain::TestResult& result) {
                             app.lastResult = result;
                             app.screens.show(ScreenId::Result);
                             app.screens.hide(ScreenId::Test);
                         });
        QObject::connect(screen, &TestScreen::menuRequested, screen,
                         [&app] { move(app, ScreenId::Test, ScreenId::Menu); });
        return test;
    };
}

void installScreens(AppContext& app) {
    app.screens.setFactory(
        ScreenId::Test,
        testScreenFactory(app, std::make_shared<testscreen::TestScreenVariables>()));
    app.screens.setFactory(ScreenId::Menu, menuFactory(app));
    app.screens.setFactory(ScreenId::Result, resultFactory(app));
    app.screens.setFactory(ScreenId::TopTen, topTenFactory(app));
}

void startProgram(AppContext& app) {
    installScreens(app);
    StartUp(app).load();
}
