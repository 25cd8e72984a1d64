#include "results/Form3.h"

#include <QPushButton>

#include "app/AppContext.h"

Form3::Form3(AppContext& context) : ScreenWindow(context) {
    setWindowTitle(QStringLiteral("ポラッタ計算　小学２年生　　　テスト結果"));
    layout_.setClientArea(this, 12195, 8835);
    Command2 = new QPushButton(QStringLiteral("もどる"), this);
    layout_.add(Command2, {9720, 7920, 1572, 615}, 13.5, true);
    connect(Command2, &QPushButton::clicked, this, [this] {
        app().screens.show(ScreenId::Form1);
        app().screens.close(ScreenId::Form3);
    });
}

void Form3::load() { layout_.setFactor(layout::layoutFactor(app().state.screenMode)); }

void Form3::closedFromFrame() { Command2->click(); }
