// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

#include "app/ScreenRegistry.h"
#include "app/StartUp.h"
#include "domain/QuizSession.h"

namespace app {

struct AppContext;

// The flow between the screens: how each is built, and where what it announces leads. This is
// the only code that shows, hides and closes screens.
void installScreens(AppContext& app);

// The quiz screen showing the given session, which outlives every close of the screen (tests give
// their own, with a scripted clock).
ScreenRegistry::Factory quizScreenFactory(AppContext& app,
                                          std::shared_ptr<domain::QuizSession> session);

// The whole start-up: screens installed, ranking files prepared, menu shown. The program
// prepares the files once the menu is drawn; before it, they are ready when this returns.
void startProgram(AppContext& app, ListsPreparation preparation = ListsPreparation::BeforeTheMenu);

}  // namespace app
