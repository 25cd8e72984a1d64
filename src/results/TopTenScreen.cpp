// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/TopTenScreen.h"

#include <QPushButton>

#include "app/AccessibleNames.h"
#include "app/AppContext.h"
#include "layout/Controls.h"
#include "layout/Fonts.h"
#include "results/RankingStore.h"

namespace {

const QString kCaption = QStringLiteral("ポラッタ計算　小学２年生　　　トップ１０　データ");
constexpr int kClientWidth = 7575;
constexpr int kClientHeight = 6495;
constexpr double kButtonPoints = 13.5;

constexpr RankingTable::Design kTable = {840,
                                         255,
                                         {{{1080, 2775},
                                           {3960, 495},
                                           {4800, 495},
                                           {5760, 615},
                                           {4440, 375},
                                           {5280, 375},
                                           {6360, 375},
                                           {600, 375}}}};

}  // namespace

TopTenScreen::TopTenScreen(AppContext& context) : ScreenWindow(context) {
    setWindowTitle(kCaption);
    setFont(layout::designFont(9, false));
    layout::setBackground(this, layout::buttonFace());
    layout_.setClientArea(this, kClientWidth, kClientHeight);
    table.build(this, layout_, kTable);

    eraseButton = new QPushButton(QStringLiteral("データをけす"), this);
    layout_.add(eraseButton, {1080, 5400, 1932, 612}, kButtonPoints);
    connect(eraseButton, &QPushButton::clicked, this, [this] { eraseClicked(); });

    backButton = new QPushButton(QStringLiteral("もどる"), this);
    layout_.add(backButton, {5160, 5400, 1332, 612}, kButtonPoints);
    connect(backButton, &QPushButton::clicked, this, [this] { backClicked(); });

    eraseButton->setAccessibleDescription(accessible::kEraseDescription);
    backButton->setAccessibleDescription(accessible::kToMenuDescription);
}

void TopTenScreen::load() {
    // A missing, short or unreadable file gives empty entries for what was
    // not read, so the table always has ten sound rows.
    storedList_ = results::RankingStore(app().listsFolder).read(app().state.patternNo).list;
    showList();
    applyLayout();
}

void TopTenScreen::showList() { table.showList(storedList_); }

void TopTenScreen::applyLayout() {
    layout_.setFactor(layout::layoutFactor(app().state.screenMode));
}

// Erases at once, without asking; the table keeps showing the list as read
// until the screen is opened again.
void TopTenScreen::eraseClicked() {
    results::RankingStore(app().listsFolder).erase(app().state.patternNo);
}

void TopTenScreen::backClicked() {
    app().screens.show(ScreenId::Menu);
    app().screens.close(ScreenId::TopTen);
}

// Closing the window from its frame leads back to the menu, as "もどる" does;
// the menu is only hidden and would otherwise keep the program running unseen.
void TopTenScreen::closedFromFrame() { backClicked(); }
