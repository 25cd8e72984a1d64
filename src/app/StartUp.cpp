// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/StartUp.h"

#include <future>

#include "app/AppContext.h"
#include "app/FirstPaint.h"
#include "app/StartupTrace.h"
#include "storage/RankingStore.h"

namespace app {

void StartUp::load(ListsPreparation preparation) {
    if (preparation == ListsPreparation::BeforeTheMenu) {
        app_.waitForLists();
        prepareLists(app_.listsFolder);
    } else {
        app_.listsPreparation = [folder = app_.listsFolder] {
            return std::async(std::launch::async, prepareLists, folder);
        };
    }
    app_.screens.show(ScreenId::Menu);
    startuptrace::mark("menu shown");
    auto* menu = app_.screens.window(ScreenId::Menu);
    startuptrace::markFirstPaint(menu, "menu");
    if (preparation == ListsPreparation::AfterTheMenuIsDrawn) {
        // Whatever needs a list sooner starts the preparation itself. The start-up object is
        // gone by the paint; the context it serves is not.
        AppContext& app = app_;
        onFirstPaint(
            menu, {}, [&app] { app.startListsPreparation(); }, kFirstPaintDeadlineMs);
    }
}

// What killed saves left behind goes first, so that nothing of it is ever
// taken for a list.
void StartUp::prepareLists(const QString& listsFolder) {
    // One list held by a save elsewhere must not hold up the menu for long.
    constexpr int kStartUpLockWaitMs = 1000;
    const storage::RankingStore store(listsFolder, kStartUpLockWaitMs);
    store.removeLeftovers();
    startuptrace::mark("leftovers removed");
    store.createMissing();
    startuptrace::mark("missing lists created");
}

}  // namespace app
