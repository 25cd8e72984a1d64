/*
 * Runs the result screen. The constructor places panels, labels, the table and the name keyboard
 * through layout_ at fixed design positions. load() works out the score from the miss count, reads
 * the pattern's stored list and asks jyuni for a place, then opens in Naming or NotPlaced. Every
 * later change goes through applyState, which sets every state-dependent control together. While
 * in Naming, keys add to the shared nameEntry, and "OK" writes the placed list through
 * RankingStore and moves to Saved or SaveFailed. The variables live in a Form3Variables owned
 * outside the window and are only referenced here.
 */
#include "results/Form3.h"

#include <QLabel>
#include <QPushButton>

#include "app/AppContext.h"
#include "layout/Controls.h"
#include "layout/Fonts.h"
#include "results/HelpText.h"
#include "results/NameKeys.h"
#include "results/RankPlacement.h"
#include "results/RankingStore.h"
#include "results/ResultMessages.h"

using layout::TwipRect;

// Lights the new result's row in every state but NotPlaced (see applyState).
const QColor Form3::kPlacedRowColour(192, 255, 255);

namespace {

const QString kCaption = QStringLiteral("ポラッタ計算　小学２年生　　　テスト結果");
constexpr int kClientWidth = 12195;
constexpr int kClientHeight = 8835;
// Kept in the design's backslash form; app().filePath turns it into the path that is read in
// hinto().
const QString kHelpFile = QStringLiteral("se2t\\he2t3.txt");

// The window's background is the desktop's active-border colour; Qt does not
// report that colour, so the classic Windows grey stands in for it.
const QColor kActiveBorder(212, 208, 200);
// Navy shared by both panels and by Label12's background, so the prompt blends into its panel.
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

// A key's top is kKeyTop + kKeyRowStep * row, so a key in row 2 starts at 6240 + 960 = 7200.
constexpr int kKeyTop = 6240;
constexpr int kKeyRowStep = 480;
constexpr int kKeySize = 492;

}  // namespace

Form3::Form3(AppContext& context, Form3Variables& variables)
    : ScreenWindow(context), v_(variables) {
    setWindowTitle(kCaption);
    setFont(layout::designFont(9, false));
    layout::setBackground(this, kActiveBorder);
    layout_.setClientArea(this, kClientWidth, kClientHeight);
    // Panels first: the labels and keys lie on them.
    Shape2 = new layout::ShapeBox(this, layout::ShapeBox::Corners::Square, kPanelColour);
    layout_.add(Shape2, {7800, 240, 4332, 5892});
    Shape1 = new layout::ShapeBox(this, layout::ShapeBox::Corners::Square, kPanelColour);
    layout_.add(Shape1, {120, 6120, 12012, 2652});
    buildResultsArea();
    buildNamePanel();
    buildKeyboard();
}

void Form3::buildResultsArea() {
    Label9 = new QLabel(this);
    Label9->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    layout::setBackground(Label9, QColor(192, 192, 255));
    layout_.add(Label9, {240, 240, 6732, 972}, 36);

    Label10 = new QLabel(this);
    Label10->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    layout::setBackground(Label10, QColor(208, 208, 255));
    layout_.add(Label10, {240, 1320, 6732, 372}, 16.5);

    table.build(this, layout_, kTable);

    Command2 = new QPushButton(QStringLiteral("もどる"), this);
    layout_.add(Command2, {6720, 5040, 972, 492}, 12);
    // Hidden from the start; applyState shows it in every state except Naming, so a pupil who has
    // placed cannot leave before saving.
    Command2->hide();
    connect(Command2, &QPushButton::clicked, this, [this] { command2Clicked(); });
}

void Form3::buildNamePanel() {
    Label13 = new QLabel(this);
    Label13->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label13->setWordWrap(true);
    layout::setBackground(Label13, layout::buttonFace());
    layout_.add(Label13, {8160, 1920, 3612, 2292}, 9.75);

    Label12 = new QLabel(QStringLiteral("なまえを　いれてください"), this);
    Label12->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    layout::setBackground(Label12, kPanelColour);
    layout::setForeground(Label12, QColor(255, 255, 255));
    layout_.add(Label12, {7920, 5040, 3972, 372}, 15.75);

    Label11 = new QLabel(this);
    Label11->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout::setBackground(Label11, layout::buttonFace());
    layout_.add(Label11, {7920, 5520, 3972, 372}, 13.5);
}

void Form3::buildKeyboard() {
    // Each key's index is captured in its handler so command1Clicked knows which key was pressed;
    // Command1 holds the buttons in the same order.
    for (int index = 0; index < results::kNameKeyCount; ++index) {
        const results::NameKey& key = results::kNameKeys[static_cast<std::size_t>(index)];
        auto* button = new QPushButton(results::keyCaption(index), this);
        layout_.add(button, {key.left, kKeyTop + kKeyRowStep * key.row, kKeySize, kKeySize}, 16.5);
        connect(button, &QPushButton::clicked, this, [this, index] { command1Clicked(index); });
        Command1[static_cast<std::size_t>(index)] = button;
    }
    Command4 = new QPushButton(QStringLiteral("やりなおし"), this);
    layout_.add(Command4, {10680, 6240, 1332, 516}, 11.25, true);
    connect(Command4, &QPushButton::clicked, this, [this] { command4Clicked(); });

    Command3 = new QPushButton(QStringLiteral("OK"), this);
    layout_.add(Command3, {10680, 7680, 1332, 972}, 28.5, true);
    connect(Command3, &QPushButton::clicked, this, [this] { command3Clicked(); });
}

void Form3::load() {
    const AppState& state = app().state;
    // Every variable is reset because Form3Variables outlives the window and may still hold the
    // previous result.
    v_.newRank = 0;
    v_.rankFound = false;
    v_.nameEntry.clear();
    v_.resultScore = results::scoreFor(state.missCount);
    hinto();
    v_.storedList = results::RankingStore(app().programFolder).yomikomi(state.patternNo).list;
    const results::NewResult result{v_.resultScore, state.elapsedMin, state.elapsedSec};
    // A newRank of 0 means the result is not on the list; rankFound is derived from it.
    v_.newRank = results::jyuni(v_.storedList, result);
    v_.rankFound = v_.newRank != 0;
    Label9->setText(results::scoreText(v_.resultScore));
    // newList is rebuilt only when the result is placed; in NotPlaced it keeps older contents, and
    // hyouji2 shows storedList instead.
    if (v_.rankFound) v_.newList = results::henkan2(v_.storedList, v_.newRank, result);
    // kaizou comes after applyState, so the layout factor is applied to the sizes that applyState
    // has just set.
    applyState(v_.rankFound ? State::Naming : State::NotPlaced);
    kaizou();
}

// Sets every control that differs between the states, so that the screen
// always shows exactly one row of its state table.
void Form3::applyState(State state) {
    // Stored first so that the click handlers, which test state_, see the new state.
    state_ = state;
    const bool naming = state == State::Naming;
    if (naming) {
        setNameEntryVisible(true);
    } else {
        bkesu();
    }
    Command2->setVisible(!naming);
    if (state == State::NotPlaced) {
        hyouji2();
        // The shrunk width of 7800 equals the left edge of Shape2, so the right panel with the
        // help and name lies outside the window.
        layout_.setOuterSize(kShrunkOuterWidth, kShrunkOuterHeight);
    } else {
        hyouji();
        // Runs for Naming, Saved and SaveFailed alike, so the lit row stays after saving.
        table.setRowColour(v_.newRank, kPlacedRowColour);
    }
    // Only SaveFailed replaces the normal message; Saved shows the same score and rank message as
    // Naming.
    Label10->setText(state == State::SaveFailed
                         ? results::kSaveFailedMessage
                         : results::resultMessage(v_.resultScore, v_.newRank));
    Label11->setText(v_.nameEntry.enteredName());
}

void Form3::setNameEntryVisible(bool visible) {
    for (QPushButton* key : Command1) key->setVisible(visible);
    for (QWidget* control :
         std::initializer_list<QWidget*>{Command3, Command4, Label11, Label12, Label13}) {
        control->setVisible(visible);
    }
}

void Form3::command1Clicked(int index) {
    if (state_ != State::Naming) return;
    // The label is refreshed only when press reports that the entry changed.
    if (v_.nameEntry.press(index)) Label11->setText(v_.nameEntry.enteredName());
}

void Form3::command4Clicked() {
    // Has no state check because the button is hidden outside Naming.
    v_.nameEntry.clear();
    Label11->setText(QString());
}

void Form3::command3Clicked() {
    // Only a placed result that is still being named is saved, and only once.
    if (state_ != State::Naming || v_.nameEntry.enteredName().isEmpty()) return;
    // The typed name goes into newList at newRank before the whole list is written; a failed write
    // leaves state_ at SaveFailed, so OK does nothing after that.
    results::henkan(v_.newList, v_.newRank, v_.nameEntry.enteredName());
    const bool saved =
        results::RankingStore(app().programFolder).kakikomi(app().state.patternNo, v_.newList);
    applyState(saved ? State::Saved : State::SaveFailed);
    app().screens.hide(ScreenId::Form3);
    app().screens.show(ScreenId::Form3);
}

void Form3::command2Clicked() {
    // Form1 is shown before Form3 is closed, so at no moment is neither window shown.
    app().screens.show(ScreenId::Form1);
    app().screens.close(ScreenId::Form3);
}

void Form3::hinto() {
    // Read every time load() runs, so a changed help file shows at the next opening.
    Label13->setText(results::helpLabelText(results::readHelpItems(app().filePath(kHelpFile))));
}

void Form3::bkesu() { setNameEntryVisible(false); }

void Form3::hyouji() { table.showList(v_.newList); }

void Form3::hyouji2() { table.showList(v_.storedList); }

// The scale follows the current screen mode each time the window loads.
void Form3::kaizou() { layout_.setFactor(layout::layoutFactor(app().state.screenMode)); }

// Closing the window from its frame leads back to the test screen, as
// "もどる" does; a name not yet confirmed is not saved. Without this the
// pupil would be left with no window at all while the hidden test screen
// keeps the program running.
void Form3::closedFromFrame() { command2Clicked(); }
