#pragma once

#include "app/ScreenWindow.h"
#include "layout/DesignLayout.h"

class QPushButton;

// The result screen. For now only its way back to the test screen.
class Form3 : public ScreenWindow {
public:
    explicit Form3(AppContext& app);
    void load() override;

    QPushButton* Command2 = nullptr;  // "もどる": back to the graded board

protected:
    void closedFromFrame() override;

private:
    layout::DesignLayout layout_;
};
