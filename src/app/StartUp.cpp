// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/StartUp.h"

#include <future>

#include "app/AppContext.h"
#include "app/StartupTrace.h"
#include "storage/RankingStore.h"

void StartUp::load(ListsPreparation preparation) {
    if (preparation == ListsPreparation::BeforeTheMenu) {
        app_.waitForLists();
        prepareLists(app_.listsFolder);
    } else {
        app_.listsPrepared = std::async(std::launch::async, prepareLists, app_.listsFolder);
    }
    app_.screens.show(ScreenId::Menu);
    startuptrace::mark("menu shown");
    startuptrace::markFirstPaint(app_.screens.window(ScreenId::Menu), "menu");
}

// What killed saves left behind goes first, so that nothing of it is ever
// taken for a list.
void StartUp::prepareLists(const QString& listsFolder) {
    // One list held by a save elsewhere must not hold up the menu for long.
    constexpr int kStartUpLockWaitMs = 1000;
    const results::RankingStore store(listsFolder, kStartUpLockWaitMs);
    store.removeLeftovers();
    startuptrace::mark("leftovers removed");
    store.createMissing();
    startuptrace::mark("missing lists created");
}
