// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

namespace ui {

// A top-level window of the program. Its constructor lays out the designed controls; load() runs
// each time the window is opened afresh; the program's flow shows, hides and destroys it. What a
// screen must keep across a close lives outside the window.
class ScreenWindow : public QWidget {
  public:
    ScreenWindow();

    // Sets what the screen shows when it is opened afresh.
    virtual void load() = 0;

  protected:
    // The pupil closed the window from its frame; the screen announces where that leads (back,
    // or the end of the program from the menu), as its own button would.
    virtual void closedFromFrame() = 0;

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

}  // namespace ui
