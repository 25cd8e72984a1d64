// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace app {

struct AppContext;

// How start-up makes the ranking files ready: before the menu is shown, or on a thread of its
// own once the menu is drawn, so that syncing a first start's 22 new lists to a slow disk, or
// waiting for a list another machine holds, never keeps the menu from the pupil, and the menu
// has the processor to itself until it is on screen.
enum class ListsPreparation { BeforeTheMenu, AfterTheMenuIsDrawn };

// The start-up object: never seen; it prepares the ranking files and opens
// the menu.
class StartUp {
  public:
    explicit StartUp(AppContext& app) : app_(app) {}
    // Start-up: the ranking files, then the menu; or the menu, and the files once it is drawn.
    void load(ListsPreparation preparation = ListsPreparation::BeforeTheMenu);

  private:
    static void prepareLists(const QString& listsFolder);
    AppContext& app_;
};

}  // namespace app
