// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

struct AppContext;

// A top-level window of the program. The registry builds it (its
// constructor lays out the designed controls), runs load() when a closed
// screen is shown, and destroys it on close; the screen's own variables live
// outside the window so that they outlast it.
class ScreenWindow : public QWidget {
  public:
    explicit ScreenWindow(AppContext& app);

    // The screen's Load step, run by the registry when a closed screen is shown.
    virtual void load() = 0;

  protected:
    // The pupil closed the window from its frame; the screen decides where
    // that leads (back, or the end of the program from the menu).
    virtual void closedFromFrame() = 0;

    void closeEvent(QCloseEvent* event) override;
    AppContext& app() const { return app_; }

  private:
    AppContext& app_;
};
