// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "domain/RankingRecord.h"
#include "domain/TestChoice.h"
#include "screens/results/RankingTable.h"
#include "ui/DesignLayout.h"
#include "ui/ScreenWindow.h"

class QLabel;
class QPushButton;

// The top-10 list of one pattern, opened from the menu's data mode, with a
// button that erases the list.
class TopTenScreen : public ScreenWindow {
    Q_OBJECT

  public:
    // The chosen pattern's list in listsFolder.
    TopTenScreen(const QString& listsFolder, const domain::TestChoice& choice);
    void load() override;

  signals:
    // "もどる": back to the menu.
    void backRequested();

  protected:
    void closedFromFrame() override;

  private:
    // The controls; tests find them by their object names.
    RankingTable table;
    QPushButton* backButton = nullptr;   // "もどる"
    QPushButton* eraseButton = nullptr;  // "データをけす"
    QLabel* eraseFailedLabel = nullptr;  // shown when the list could not be erased

    void backClicked();
    void eraseClicked();
    void showList();
    void applyLayout();

    // Read afresh at every opening, so nothing needs to outlast a close.
    results::RankingList storedList_ = results::defaultList();
    const QString listsFolder_;
    const domain::TestChoice& choice_;
    layout::DesignLayout layout_;
};
