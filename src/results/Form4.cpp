/*
 * Builds the top-10 data window, whose "もどる" button shows Form2 and then closes this window.
 * load() only rescales the layout to the screen mode. Closing from the frame clicks the same
 * button, so both ways out take one path.
 */
#include "results/Form4.h"

#include <QPushButton>

#include "app/AppContext.h"

Form4::Form4(AppContext& context) : ScreenWindow(context) {
    setWindowTitle(QStringLiteral("ポラッタ計算　小学２年生　　　トップ１０　データ"));
    layout_.setClientArea(this, 7575, 6495);
    Command1 = new QPushButton(QStringLiteral("もどる"), this);
    layout_.add(Command1, {5160, 5400, 1332, 612}, 13.5, false);
    connect(Command1, &QPushButton::clicked, this, [this] {
        app().screens.show(ScreenId::Form2);
        app().screens.close(ScreenId::Form4);
    });
}

void Form4::load() { layout_.setFactor(layout::layoutFactor(app().state.screenMode)); }

void Form4::closedFromFrame() { Command1->click(); }
