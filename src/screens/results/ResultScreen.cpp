// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/results/ResultScreen.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "domain/AccessibleNames.h"
#include "domain/NameKeys.h"
#include "domain/RankPlacement.h"
#include "domain/ResultMessages.h"
#include "storage/HelpText.h"
#include "storage/ProgramFiles.h"
#include "storage/RankingStore.h"
#include "ui/Controls.h"
#include "ui/Fonts.h"

using layout::TwipRect;

const QColor ResultScreen::kPlacedRowColour(192, 255, 255);

namespace {

const QString kCaption = QStringLiteral("ポラッタ計算　小学２年生　　　テスト結果");
constexpr int kClientWidth = 12195;
constexpr int kClientHeight = 8835;

// The window's background is the desktop's active-border colour; Qt does not
// report that colour, so the classic Windows grey stands in for it.
const QColor kActiveBorder(212, 208, 200);
const QColor kPanelColour(0, 0, 128);

constexpr RankingTable::Design kTable = {2040,
                                         252,
                                         {{{720, 3012},
                                           {3840, 492},
                                           {4680, 492},
                                           {5640, 612},
                                           {4320, 372},
                                           {5160, 372},
                                           {6240, 372},
                                           {240, 372}}}};

constexpr int kKeyTop = 6240;
constexpr int kKeyRowStep = 480;
constexpr int kKeySize = 492;

}  // namespace

ResultScreen::ResultScreen(const ProgramFiles& files, const QString& listsFolder,
                           const domain::TestChoice& choice, const domain::TestResult& result,
                           ResultScreenVariables& variables)
    : files_(files), listsFolder_(listsFolder), choice_(choice), result_(result), v_(variables) {
    setWindowTitle(kCaption);
    setFont(layout::designFont(9, false));
    layout::setBackground(this, kActiveBorder);
    layout_.setClientArea(this, kClientWidth, kClientHeight);
    // Panels first: the labels and keys lie on them.
    namePanel = new layout::ShapeBox(this, layout::ShapeBox::Corners::Square, kPanelColour);
    layout_.add(namePanel, {7800, 240, 4332, 5892});
    keyboardPanel = new layout::ShapeBox(this, layout::ShapeBox::Corners::Square, kPanelColour);
    layout_.add(keyboardPanel, {120, 6120, 12012, 2652});
    buildResultsArea();
    buildNamePanel();
    buildKeyboard();
    nameForScreenReader();
}

void ResultScreen::buildResultsArea() {
    scoreLabel = new QLabel(this);
    scoreLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    layout::setBackground(scoreLabel, QColor(192, 192, 255));
    layout_.add(scoreLabel, {240, 240, 6732, 972}, 36);

    messageLabel = new QLabel(this);
    messageLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    layout::setBackground(messageLabel, QColor(208, 208, 255));
    layout_.add(messageLabel, {240, 1320, 6732, 372}, 16.5);

    table.build(this, layout_, kTable);

    backButton = new QPushButton(QStringLiteral("もどる"), this);
    layout_.add(backButton, {6720, 5040, 972, 492}, 12);
    backButton->hide();
    connect(backButton, &QPushButton::clicked, this, [this] { backClicked(); });
}

void ResultScreen::buildNamePanel() {
    helpText = new QLabel(this);
    helpText->setTextFormat(Qt::PlainText);  // a help file's line is shown as written
    helpText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    helpText->setWordWrap(true);
    layout::setBackground(helpText, layout::buttonFace());
    layout_.add(helpText, {8160, 1920, 3612, 2292}, 9.75);

    namePrompt = new QLabel(QStringLiteral("なまえを　いれてください"), this);
    namePrompt->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    layout::setBackground(namePrompt, kPanelColour);
    layout::setForeground(namePrompt, QColor(255, 255, 255));
    layout_.add(namePrompt, {7920, 5040, 3972, 372}, 15.75);

    typedNameLabel = new QLabel(this);
    typedNameLabel->setTextFormat(Qt::PlainText);
    typedNameLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout::setBackground(typedNameLabel, layout::buttonFace());
    layout_.add(typedNameLabel, {7920, 5520, 3972, 372}, 13.5);
}

void ResultScreen::buildKeyboard() {
    for (int index = 0; index < results::kNameKeyCount; ++index) {
        const results::NameKey& key = results::kNameKeys[static_cast<std::size_t>(index)];
        auto* button = new QPushButton(results::keyCaption(index), this);
        layout_.add(button, {key.left, kKeyTop + kKeyRowStep * key.row, kKeySize, kKeySize}, 16.5);
        connect(button, &QPushButton::clicked, this, [this, index] { nameKeyClicked(index); });
        nameKeys[static_cast<std::size_t>(index)] = button;
    }
    clearNameButton = new QPushButton(QStringLiteral("やりなおし"), this);
    layout_.add(clearNameButton, {10680, 6240, 1332, 516}, 11.25, true);
    connect(clearNameButton, &QPushButton::clicked, this, [this] { clearNameClicked(); });

    okButton = new QPushButton(QStringLiteral("OK"), this);
    layout_.add(okButton, {10680, 7680, 1332, 972}, 28.5, true);
    connect(okButton, &QPushButton::clicked, this, [this] { okClicked(); });
}

void ResultScreen::nameForScreenReader() {
    for (QPushButton* key : nameKeys) key->setAccessibleName(accessible::nameKeyName(key->text()));
    okButton->setAccessibleDescription(accessible::kNameOkDescription);
    clearNameButton->setAccessibleDescription(accessible::kClearNameDescription);
    backButton->setAccessibleDescription(accessible::kBackToTestDescription);
}

void ResultScreen::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && state_ == State::Naming &&
        !okButton->isHidden()) {
        okButton->click();
        return;
    }
    ScreenWindow::keyPressEvent(event);
}

void ResultScreen::load() {
    v_.newRank = 0;
    v_.rankFound = false;
    v_.nameEntry.clear();
    v_.resultScore = static_cast<std::int16_t>(result_.score());
    showHelpText();
    v_.storedList = results::RankingStore(listsFolder_).read(choice_.patternNo).list;
    const results::NewResult result = newResult();
    v_.newRank = results::placeOf(v_.storedList, result);
    v_.rankFound = v_.newRank != 0;
    scoreLabel->setText(results::scoreText(v_.resultScore));
    if (v_.rankFound) v_.newList = results::placeResult(v_.storedList, v_.newRank, result);
    applyState(v_.rankFound ? State::Naming : State::NotPlaced);
    applyLayout();
}

// Sets every control that differs between the states, so that the screen
// always shows exactly one row of its state table.
void ResultScreen::applyState(State state) {
    state_ = state;
    const bool naming = state == State::Naming;
    if (naming) {
        setNameEntryVisible(true);
    } else {
        hideNameEntry();
    }
    backButton->setVisible(!naming);
    if (state == State::NotPlaced) {
        showStoredList();
        layout_.setOuterSize(kShrunkOuterWidth, kShrunkOuterHeight);
    } else {
        showNewList();
        // A save can move the result to another row (another program saved
        // meanwhile), so only the row it holds now is lit.
        for (int row = 1; row <= 10; ++row) table.setRowColour(row, RankingTable::rowColour(row));
        table.setRowColour(v_.newRank, kPlacedRowColour);
    }
    messageLabel->setText(state == State::SaveFailed
                              ? results::kSaveFailedMessage
                              : results::resultMessage(v_.resultScore, v_.newRank));
    typedNameLabel->setText(v_.nameEntry.enteredName());
}

void ResultScreen::setNameEntryVisible(bool visible) {
    for (QPushButton* key : nameKeys) key->setVisible(visible);
    for (QWidget* control : std::initializer_list<QWidget*>{okButton, clearNameButton,
                                                            typedNameLabel, namePrompt, helpText}) {
        control->setVisible(visible);
    }
}

void ResultScreen::nameKeyClicked(int index) {
    if (state_ != State::Naming) return;
    if (v_.nameEntry.press(index)) typedNameLabel->setText(v_.nameEntry.enteredName());
}

void ResultScreen::clearNameClicked() {
    v_.nameEntry.clear();
    typedNameLabel->setText(QString());
}

void ResultScreen::okClicked() {
    // Only a placed result that is still being named is saved, and only once.
    if (state_ != State::Naming || v_.nameEntry.enteredName().isEmpty()) return;
    // The list is placed into again as it is on disk now: another program on
    // the same folder may have saved a result since this screen opened, and
    // the pupil is shown the place the result really got.
    const results::SaveOutcome outcome =
        results::RankingStore(listsFolder_)
            .saveResult(choice_.patternNo, newResult(), v_.nameEntry.enteredName());
    if (outcome.saved) {
        v_.newRank = outcome.rank;
        v_.rankFound = v_.newRank != 0;
        v_.newList = outcome.list;
    } else {
        results::nameResult(v_.newList, v_.newRank, v_.nameEntry.enteredName());
    }
    applyState(outcome.saved ? State::Saved : State::SaveFailed);
    emit nameSaved();
}

void ResultScreen::backClicked() { emit backRequested(); }

results::NewResult ResultScreen::newResult() const {
    return {v_.resultScore, static_cast<std::int16_t>(result_.minutes),
            static_cast<std::int16_t>(result_.seconds)};
}

void ResultScreen::showHelpText() {
    helpText->setText(results::helpLabelText(results::readHelpItems(
        files_.path(programfiles::helpTextPath(programfiles::HelpText::Naming)))));
}

void ResultScreen::hideNameEntry() { setNameEntryVisible(false); }

void ResultScreen::showNewList() { table.showList(v_.newList); }

void ResultScreen::showStoredList() { table.showList(v_.storedList); }

void ResultScreen::applyLayout() { layout_.setFactor(layout::layoutFactor(choice_.layout)); }

// Closing the window from its frame leads back to the test screen, as
// "もどる" does; a name not yet confirmed is not saved. Without this the
// pupil would be left with no window at all while the hidden test screen
// keeps the program running.
void ResultScreen::closedFromFrame() { backClicked(); }
