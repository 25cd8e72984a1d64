#pragma once

#include "app/ScreenWindow.h"
#include "layout/DesignLayout.h"

class QPushButton;

// The test screen. For now only its way in and out: grading opens the
// result screen, "メニューへ" goes back to the menu.
class Form1 : public ScreenWindow {
public:
    explicit Form1(AppContext& app);
    void load() override;

    QPushButton* Command5 = nullptr;  // "メニューへ": back to the menu
    QPushButton* Command7 = nullptr;  // grade button

protected:
    void closedFromFrame() override;

private:
    layout::DesignLayout layout_;
};
