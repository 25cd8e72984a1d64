// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/results/ResultScreen.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "domain/AccessibleNames.h"
#include "domain/NameKeys.h"
#include "fonts/Fonts.h"
#include "storage/HelpText.h"
#include "storage/ProgramFiles.h"
#include "ui/ArrowKeys.h"
#include "ui/Controls.h"

namespace screens {

using fonts::TwipRect;

// Every designed row colour has red 255; this one has red 192 and full green, so the pupil's row
// stands apart from the rest.
const QColor ResultScreen::kPlacedRowColour(192, 255, 255);

namespace {

const QString kCaption = QStringLiteral("ポラッタ計算　小学２年生　　　テスト結果");
// Client area in twips; the same size as the test screen's.
constexpr int kClientWidth = 12195;
constexpr int kClientHeight = 8835;

// The window's background is the desktop's active-border colour; Qt does not
// report that colour, so the classic Windows grey stands in for it.
const QColor kActiveBorder(212, 208, 200);
// Fill of both panels and the name prompt's background, so the prompt reads as part of its panel.
const QColor kPanelColour(0, 0, 128);

// Rows start 2040 twips down, 252 high, one every 360: row 10 lies at 2040 + 9 × 360 = 5280.
// Columns follow the order of RankingTable::arrays(), names first and places last, at the far
// left.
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

// A name key in keyboard row r has its top at 6240 + 480 × r, so row 2 lies at 7200.
constexpr int kKeyTop = 6240;
constexpr int kKeyRowStep = 480;
constexpr int kKeySize = 492;

}  // namespace

// The three references are kept, not copied, so the objects behind them must outlive the screen;
// the stored list is not read here but at each load(), and session_ stays empty until then.
ResultScreen::ResultScreen(const storage::ProgramFiles& files, const domain::QuizChoice& choice,
                           const domain::QuizResult& result, StoredListReader readStoredList)
    : files_(files), choice_(choice), result_(result), readStoredList_(std::move(readStoredList)) {
    setWindowTitle(kCaption);
    setFont(fonts::designFont(9, false));
    ui::setBackground(this, kActiveBorder);
    layout_.setClientArea(this, kClientWidth, kClientHeight);
    // Panels first: the labels and keys lie on them.
    namePanel = new ui::ShapeBox(this, ui::ShapeBox::Corners::Square, kPanelColour);
    namePanel->setObjectName(QStringLiteral("namePanel"));
    layout_.add(namePanel, {7800, 240, 4332, 5892});
    keyboardPanel = new ui::ShapeBox(this, ui::ShapeBox::Corners::Square, kPanelColour);
    keyboardPanel->setObjectName(QStringLiteral("keyboardPanel"));
    layout_.add(keyboardPanel, {120, 6120, 12012, 2652});
    // Built after the panels, so these later siblings paint above them.
    buildResultsArea();
    buildNamePanel();
    buildKeyboard();
    // Last, as it reads the keys' captions and needs every button built.
    nameForScreenReader();
}

void ResultScreen::buildResultsArea() {
    scoreLabel = new QLabel(this);
    scoreLabel->setObjectName(QStringLiteral("scoreLabel"));
    scoreLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ui::setBackground(scoreLabel, QColor(192, 192, 255));
    layout_.add(scoreLabel, {240, 240, 6732, 972}, 36);

    messageLabel = new QLabel(this);
    messageLabel->setObjectName(QStringLiteral("messageLabel"));
    messageLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ui::setBackground(messageLabel, QColor(208, 208, 255));
    layout_.add(messageLabel, {240, 1320, 6732, 372}, 16.5);

    table.build(this, layout_, kTable);

    backButton = new QPushButton(QStringLiteral("もどる"), this);
    backButton->setObjectName(QStringLiteral("backButton"));
    layout_.add(backButton, {6720, 5040, 972, 492}, 12);
    // Hidden until showSession finds the session offering a way back.
    backButton->hide();
    connect(backButton, &QPushButton::clicked, this, [this] { backClicked(); });
}

void ResultScreen::buildNamePanel() {
    helpText = new QLabel(this);
    helpText->setObjectName(QStringLiteral("helpText"));
    helpText->setTextFormat(Qt::PlainText);  // a help file's line is shown as written
    helpText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    helpText->setWordWrap(true);
    ui::setBackground(helpText, ui::buttonFace());
    layout_.add(helpText, {8160, 1920, 3612, 2292}, 9.75);

    namePrompt = new QLabel(QStringLiteral("なまえを　いれてください"), this);
    namePrompt->setObjectName(QStringLiteral("namePrompt"));
    namePrompt->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ui::setBackground(namePrompt, kPanelColour);
    ui::setForeground(namePrompt, QColor(255, 255, 255));
    layout_.add(namePrompt, {7920, 5040, 3972, 372}, 15.75);

    typedNameLabel = new QLabel(this);
    typedNameLabel->setObjectName(QStringLiteral("typedNameLabel"));
    typedNameLabel->setTextFormat(Qt::PlainText);
    typedNameLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::setBackground(typedNameLabel, ui::buttonFace());
    layout_.add(typedNameLabel, {7920, 5520, 3972, 372}, 13.5);
}

void ResultScreen::buildKeyboard() {
    // Each key's left comes from its NameKey and its top from its keyboard row; the event filter
    // routes keys pressed on a name key to eventFilter.
    for (int index = 0; index < domain::kNameKeyCount; ++index) {
        const domain::NameKey& key = domain::kNameKeys[static_cast<std::size_t>(index)];
        auto* button = new QPushButton(domain::keyCaption(index), this);
        button->setObjectName(QStringLiteral("nameKeys(%1)").arg(index));
        layout_.add(button, {key.left, kKeyTop + kKeyRowStep * key.row, kKeySize, kKeySize}, 16.5);
        connect(button, &QPushButton::clicked, this, [this, index] { nameKeyClicked(index); });
        button->installEventFilter(this);
        nameKeys[static_cast<std::size_t>(index)] = button;
    }
    clearNameButton = new QPushButton(QStringLiteral("やりなおし"), this);
    clearNameButton->setObjectName(QStringLiteral("clearNameButton"));
    layout_.add(clearNameButton, {10680, 6240, 1332, 516}, 11.25, true);
    connect(clearNameButton, &QPushButton::clicked, this, [this] { clearNameClicked(); });

    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    layout_.add(okButton, {10680, 7680, 1332, 972}, 28.5, true);
    connect(okButton, &QPushButton::clicked, this, [this] { okClicked(); });
}

void ResultScreen::nameForScreenReader() {
    for (QPushButton* key : nameKeys) key->setAccessibleName(domain::nameKeyName(key->text()));
    okButton->setAccessibleDescription(domain::kNameOkDescription);
    clearNameButton->setAccessibleDescription(domain::kClearNameDescription);
    backButton->setAccessibleDescription(domain::kBackToQuizDescription);
}

void ResultScreen::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // session_ is checked first, as a key can arrive before load(); without naming offered, Enter
    // falls through to the base class.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && session_ && session_->namingOffered()) {
        okButton->click();
        return;
    }
    ui::ScreenWindow::keyPressEvent(event);
}

bool ResultScreen::eventFilter(QObject* watched, QEvent* event) {
    // Anything other than an arrow key pressed on a name key goes to the base class unchanged.
    if (event->type() != QEvent::KeyPress) return ui::ScreenWindow::eventFilter(watched, event);
    const auto* key = std::find(nameKeys.begin(), nameKeys.end(), watched);
    if (key == nameKeys.end()) return ui::ScreenWindow::eventFilter(watched, event);
    const std::optional<domain::Arrow> arrow = ui::arrowOf(*static_cast<QKeyEvent*>(event));
    if (!arrow) return ui::ScreenWindow::eventFilter(watched, event);
    // from is the key's index in nameKeys and nameKeyToward gives the index the arrow leads to;
    // returning true keeps the key from handling the arrow itself as well.
    const int from = static_cast<int>(key - nameKeys.begin());
    nameKeys.at(static_cast<std::size_t>(domain::nameKeyToward(from, *arrow)))
        ->setFocus(Qt::OtherFocusReason);
    return true;
}

// readStoredList_ is called here, not in the constructor, so the list used is the one stored at
// this opening.
void ResultScreen::load() {
    // Each opening places the result afresh into the list as stored now.
    session_.emplace(readStoredList_(), result_);
    showHelpText();
    scoreLabel->setText(session_->scoreText());
    showSession();
    applyLayout();
    // Focus comes last, after showSession has shown or hidden the controls it chooses between.
    focusFirstControl();
}

domain::ResultState ResultScreen::state() const {
    // Before the first load there is no session, so NotPlaced is reported.
    return session_ ? session_->state() : domain::ResultState::NotPlaced;
}

void ResultScreen::showSession() {
    const domain::ResultState state = session_->state();
    // Visibility, list, row colours, message and typed name all come from the session, so any
    // change is shown by calling this once.
    setNameEntryVisible(session_->namingOffered());
    backButton->setVisible(session_->backOffered());
    table.showList(session_->shownList());
    if (state == domain::ResultState::NotPlaced) {
        // The name panel starts 7800 twips across and the keyboard panel 6120 down, so the shrunk
        // window cuts both off and keeps only the score, message and list.
        layout_.setOuterSize(kShrunkOuterWidth, kShrunkOuterHeight);
    } else {
        // A save can move the result to another row (another program saved
        // meanwhile), so only the row it holds now is lit.
        for (int row = 1; row <= 10; ++row) table.setRowColour(row, RankingTable::rowColour(row));
        if (const std::optional<int> place = session_->place()) {
            table.setRowColour(*place, kPlacedRowColour);
        }
    }
    messageLabel->setText(session_->message());
    typedNameLabel->setText(session_->nameEntry().enteredName());
}

void ResultScreen::focusFirstControl() {
    QPushButton* first = session_ && session_->namingOffered() ? nameKeys.front() : backButton;
    first->setFocus(Qt::OtherFocusReason);
}

void ResultScreen::setNameEntryVisible(bool visible) {
    // The two panels are not in this list and stay shown.
    for (QPushButton* key : nameKeys) key->setVisible(visible);
    for (QWidget* control : std::initializer_list<QWidget*>{okButton, clearNameButton,
                                                            typedNameLabel, namePrompt, helpText}) {
        control->setVisible(visible);
    }
}

void ResultScreen::nameKeyClicked(int index) {
    // pressKey reports whether the key changed anything; only then is the screen redrawn.
    if (session_ && session_->pressKey(index)) showSession();
}

void ResultScreen::clearNameClicked() {
    if (!session_) return;
    session_->clearName();
    showSession();
}

void ResultScreen::okClicked() {
    // Only a placed result that is still being named is saved, and only once.
    if (!session_) return;
    // nameToSave gives a name only when there is one to save; the screen itself changes nothing
    // until showSaveReport.
    const std::optional<QString> name = session_->nameToSave();
    if (name) emit nameConfirmed(session_->result(), *name);
}

void ResultScreen::showSaveReport(const domain::SaveReport& report) {
    if (!session_) return;
    // The session takes the report first, so showSession draws the list and place as they stand
    // after saving.
    session_->applySave(report);
    showSession();
    // "OK" has gone with the keyboard; the pupil's way on is "もどる".
    focusFirstControl();
}

void ResultScreen::backClicked() { emit backRequested(); }

void ResultScreen::showHelpText() {
    // Read from the help file at each opening, so an edited file shows the next time.
    helpText->setText(storage::helpLabelText(
        storage::readHelpItems(files_.path(storage::helpTextPath(storage::HelpText::Naming)))));
}

// choice_ is a reference, so the layout size chosen at this moment is the one applied.
void ResultScreen::applyLayout() { layout_.setFactor(fonts::layoutFactor(choice_.layout)); }

// Closing the window from its frame leads back to the quiz screen, as
// "もどる" does; a name not yet confirmed is not saved. Without this the
// pupil would be left with no window at all while the hidden quiz screen
// keeps the program running.
void ResultScreen::closedFromFrame() { backClicked(); }

}  // namespace screens
