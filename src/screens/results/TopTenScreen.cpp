// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/results/TopTenScreen.h"

#include <QLabel>
#include <QPushButton>

#include "domain/AccessibleNames.h"
#include "fonts/Fonts.h"
#include "ui/Controls.h"

namespace screens {

namespace {

const QString kCaption = QStringLiteral("ポラッタ計算　小学２年生　　　トップ１０　データ");
constexpr int kClientWidth = 7575;
constexpr int kClientHeight = 6495;
constexpr double kButtonPoints = 13.5;
const QString kEraseFailedMessage = QStringLiteral("データを　けせませんでした。");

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

TopTenScreen::TopTenScreen(const domain::QuizChoice& choice) : choice_(choice) {
    setWindowTitle(kCaption);
    setFont(fonts::designFont(9, false));
    ui::setBackground(this, ui::buttonFace());
    layout_.setClientArea(this, kClientWidth, kClientHeight);
    table.build(this, layout_, kTable);
    table.showList(domain::defaultList());

    eraseButton = new QPushButton(QStringLiteral("データをけす"), this);
    eraseButton->setObjectName(QStringLiteral("eraseButton"));
    layout_.add(eraseButton, {1080, 5400, 1932, 612}, kButtonPoints);
    connect(eraseButton, &QPushButton::clicked, this, &TopTenScreen::eraseRequested);

    // Under the table, where the pupil who pressed the button looks; hidden until an erase fails.
    eraseFailedLabel = new QLabel(kEraseFailedMessage, this);
    eraseFailedLabel->setObjectName(QStringLiteral("eraseFailedLabel"));
    eraseFailedLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    layout_.add(eraseFailedLabel, {1080, 4560, 5412, 372}, 12);
    eraseFailedLabel->hide();

    backButton = new QPushButton(QStringLiteral("もどる"), this);
    backButton->setObjectName(QStringLiteral("backButton"));
    layout_.add(backButton, {5160, 5400, 1332, 612}, kButtonPoints);
    connect(backButton, &QPushButton::clicked, this, [this] { backClicked(); });

    eraseButton->setAccessibleDescription(domain::kEraseDescription);
    backButton->setAccessibleDescription(domain::kToMenuDescription);

    // The erase button acts at once, so no key reaches it by default: the
    // screen opens on "もどる", and erasing takes a deliberate Tab first.
    setTabOrder(backButton, eraseButton);
}

void TopTenScreen::load() {
    eraseFailedLabel->hide();
    applyLayout();
    backButton->setFocus(Qt::OtherFocusReason);
}

// A missing, short or unreadable file reads as empty entries for what was not
// read, so the table always has ten sound rows.
void TopTenScreen::showList(const domain::RankingList& list) { table.showList(list); }

void TopTenScreen::applyLayout() { layout_.setFactor(fonts::layoutFactor(choice_.layout)); }

// The list erased is kept beside it ("t2a<N>.txt.erased"), so a mistaken
// press can be undone; the table keeps showing the list as read.
void TopTenScreen::showEraseOutcome(bool erased) { eraseFailedLabel->setVisible(!erased); }

void TopTenScreen::backClicked() { emit backRequested(); }

// Closing the window from its frame leads back to the menu, as "もどる" does;
// the menu is only hidden and would otherwise keep the program running unseen.
void TopTenScreen::closedFromFrame() { backClicked(); }

}  // namespace screens
