#pragma once

#include "app/ScreenWindow.h"
#include "layout/DesignLayout.h"

class QPushButton;

// The top-10 list of one pattern. For now only its way back to the menu.
class Form4 : public ScreenWindow {
public:
    explicit Form4(AppContext& app);
    void load() override;

    QPushButton* Command1 = nullptr;  // "もどる": back to the menu

protected:
    void closedFromFrame() override;

private:
    layout::DesignLayout layout_;
};
