// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

struct AppContext;

// How start-up makes the ranking files ready: before the menu is shown, or on a thread of its
// own while the menu is built and shown, so that syncing a first start's 22 new lists to a slow
// disk, or waiting for a list another machine holds, never keeps the menu from the pupil.
enum class ListsPreparation { BeforeTheMenu, BesideTheMenu };

// The start-up object: never seen; it prepares the ranking files and opens
// the menu.
class StartUp {
  public:
    explicit StartUp(AppContext& app) : app_(app) {}
    // Start-up: the ranking files, then the menu; or the menu, with the files made ready beside it.
    void load(ListsPreparation preparation = ListsPreparation::BeforeTheMenu);

  private:
    static void prepareLists(const QString& listsFolder);
    AppContext& app_;
};
