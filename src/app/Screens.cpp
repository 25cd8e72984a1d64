// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Screens.h"

#include <memory>

#include "app/AppContext.h"
#include "app/MenuScreen.h"
#include "app/StartUp.h"
#include "results/ResultScreen.h"
#include "results/TopTenScreen.h"
#include "testscreen/TestScreen.h"

namespace {

// Each call of the returned factory builds a new Screen, as the registry does whenever a closed
// screen is shown. The context is captured by reference, so it must outlive the factory.
template <class Screen>
ScreenRegistry::Factory factoryOf(AppContext& app) {
    return [&app] { return std::make_unique<Screen>(app); };
}

}  // namespace

void installScreens(AppContext& app) {
    app.screens.setFactory(ScreenId::Test, testScreenFactory(app));
    app.screens.setFactory(ScreenId::Menu, factoryOf<MenuScreen>(app));
    // The result screen's variables outlast its window, as a closed screen's do.
    auto resultVariables = std::make_shared<ResultScreenVariables>();
    // Every copy of this lambda shares one variables object, so each window built after a close
    // finds what the last one left.
    app.screens.setFactory(ScreenId::Result, [&app, resultVariables] {
        return std::make_unique<ResultScreen>(app, *resultVariables);
    });
    app.screens.setFactory(ScreenId::TopTen, factoryOf<TopTenScreen>(app));
}

void startProgram(AppContext& app) {
    // The factories go in first, because StartUp's load shows the menu, and showing a slot that
    // has no factory does nothing.
    installScreens(app);
    StartUp(app).load();
}
