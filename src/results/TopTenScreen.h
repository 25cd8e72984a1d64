// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/ScreenWindow.h"
#include "layout/DesignLayout.h"
#include "results/RankingRecord.h"
#include "results/RankingTable.h"

class QPushButton;

// The top-10 list of one pattern, opened from the menu's data mode, with a
// button that erases the list.
class TopTenScreen : public ScreenWindow {
  public:
    explicit TopTenScreen(AppContext& app);
    void load() override;

    // The controls, for the screen's handlers and its tests.
    RankingTable table;
    QPushButton* backButton = nullptr;   // "もどる"
    QPushButton* eraseButton = nullptr;  // "データをけす"

    // The list as read when the screen opened.
    const results::RankingList& stored() const { return storedList_; }

  protected:
    void closedFromFrame() override;

  private:
    void backClicked();
    void eraseClicked();
    void showList();
    void applyLayout();

    // Read afresh at every opening, so nothing needs to outlast a close.
    results::RankingList storedList_ = results::defaultList();
    layout::DesignLayout layout_;
};
