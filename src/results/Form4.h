#pragma once

#include "app/ScreenWindow.h"
#include "layout/DesignLayout.h"
#include "results/RankingRecord.h"
#include "results/RankingTable.h"

class QPushButton;

// The top-10 list of one pattern, opened from the menu's data mode, with a
// button that erases the list.
class Form4 : public ScreenWindow {
  public:
    explicit Form4(AppContext& app);
    void load() override;

    // Controls, by their design names, for the screen's handlers and tests.
    RankingTable table;               // Label1..Label8, rows 1..10
    QPushButton* Command1 = nullptr;  // "もどる": back to the menu
    QPushButton* Command2 = nullptr;  // "データをけす": erases the list

    // The list as read when the screen opened.
    const results::RankingList& stored() const { return storedList_; }

  protected:
    void closedFromFrame() override;

  private:
    void command1Clicked();
    void command2Clicked();
    void hyou();
    void kaizou();

    // Read afresh at every opening, so nothing needs to outlast a close.
    results::RankingList storedList_ = results::defaultList();
    layout::DesignLayout layout_;
};
