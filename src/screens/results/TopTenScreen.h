// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "domain/QuizChoice.h"
#include "domain/RankingRecord.h"
#include "screens/results/RankingTable.h"
#include "ui/DesignLayout.h"
#include "ui/ScreenWindow.h"

class QLabel;
class QPushButton;

namespace screens {

// The top-10 list of one pattern, opened from the menu's data mode, with a
// button that erases the list. The screen never reads or erases a list
// itself: it shows the list it is given, announces the pupil's wish to erase
// it and is told what became of the erase.
class TopTenScreen : public ui::ScreenWindow {
    Q_OBJECT

  public:
    // The list of the chosen pattern; it shows ten empty rows until showList gives it.
    explicit TopTenScreen(const domain::QuizChoice& choice);
    void load() override;

    // The list as stored. The table keeps showing it after an erase, until the screen is
    // opened again.
    void showList(const domain::RankingList& list);
    // What became of the erase announced by eraseRequested: a list that could not be
    // erased (a full disk, a read-only folder) stays whole on disk, and the screen says so.
    void showEraseOutcome(bool erased);

  signals:
    // "もどる": back to the menu.
    void backRequested();
    // "データをけす": the list is to be erased at once, without asking; what became of it
    // goes to showEraseOutcome.
    void eraseRequested();

  protected:
    void closedFromFrame() override;

  private:
    // The controls; tests find them by their object names.
    RankingTable table;
    QPushButton* backButton = nullptr;   // "もどる"
    QPushButton* eraseButton = nullptr;  // "データをけす"
    QLabel* eraseFailedLabel = nullptr;  // shown when the list could not be erased

    void backClicked();
    void applyLayout();

    const domain::QuizChoice& choice_;
    ui::DesignLayout layout_;
};

}  // namespace screens
