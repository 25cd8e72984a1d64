// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

struct AppContext;

// The start-up object: never seen; it prepares the ranking files and opens
// the menu.
class StartUp {
  public:
    explicit StartUp(AppContext& app) : app_(app) {}
    // Start-up: the ranking files, then the menu.
    void load();

  private:
    void createMissing();
    AppContext& app_;
};
