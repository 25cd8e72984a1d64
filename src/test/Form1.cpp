#include "test/Form1.h"

#include <QPushButton>

#include "app/AppContext.h"
#include "layout/Controls.h"

Form1::Form1(AppContext& context) : ScreenWindow(context) {
    setWindowTitle(QStringLiteral("ポラッタ計算　小学２年生　　　計算テスト"));
    layout::setBackground(this, QColor(64, 144, 144));
    layout_.setClientArea(this, 12195, 8835);
    Command7 = new QPushButton(QStringLiteral("さいてん"), this);
    layout_.add(Command7, {6240, 6720, 1572, 615}, 13.5, true);
    Command5 = new QPushButton(QStringLiteral("メニューへ"), this);
    layout_.add(Command5, {9120, 7920, 1572, 615}, 12, true);
    connect(Command5, &QPushButton::clicked, this, [this] {
        app().screens.show(ScreenId::Form2);
        app().screens.close(ScreenId::Form1);
    });
    connect(Command7, &QPushButton::clicked, this, [this] {
        app().screens.show(ScreenId::Form3);
        app().screens.hide(ScreenId::Form1);
    });
}

void Form1::load() { layout_.setFactor(layout::layoutFactor(app().state.screenMode)); }

void Form1::closedFromFrame() { Command5->click(); }
