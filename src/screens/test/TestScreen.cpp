// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/test/TestScreen.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <vector>

#include "domain/AccessibleNames.h"
#include "domain/ColourThemes.h"
#include "domain/DistinctFill.h"
#include "domain/Grading.h"
#include "screens/test/HintText.h"
#include "storage/ProgramFiles.h"
#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/Pictures.h"
#include "ui/ScreenReader.h"

using layout::TwipRect;
using programfiles::Picture;
using testscreen::BoardState;

namespace {

const QString kCaption = QStringLiteral("ポラッタ計算　小学２年生　　　計算テスト");
// Client area in twips; the same size as the result screen's.
constexpr int kClientWidth = 12195;
constexpr int kClientHeight = 8835;

const QColor kRowTextColour(192, 192, 192);
const QColor kHelpColour(192, 255, 192);
const QColor kGradeButtonColour(128, 255, 255);
const QColor kStartButtonColour(128, 255, 128);

// Picture names are worked out once here; the files themselves are loaded in applyLayout and
// setPicture.
const QString kStartPicture = programfiles::pictureName(Picture::Start);
const QString kAgainPicture = programfiles::pictureName(Picture::Again);
const QString kGradePicture = programfiles::pictureName(Picture::Grade);
const QString kOkPicture = programfiles::pictureName(Picture::KeypadOk);
const QString kMarkPicture = programfiles::pictureName(Picture::Mark);
const QString kLargeMarkPicture = programfiles::pictureName(Picture::LargeMark);

// Turns the colour tables' Rgb into a QColor.
QColor colourOf(testscreen::Rgb rgb) { return {rgb.red, rgb.green, rgb.blue}; }

// Slot i lies in column i / 5 and on line i % 5 of its column.
constexpr int kLinesPerColumn = 5;
constexpr int kColumnStep = 5520;
constexpr int kLineStep = 1080;
constexpr int kLastLine = 4;

// A control of the rows, as designed for slot 0. The bottom line is drawn 3 twips smaller
// where the design says so.
struct RowControl {
    // rect is the place and size in slot 0; the two other fields replace width and height on the
    // bottom line only.
    TwipRect rect;
    int lastLineWidth;
    int lastLineHeight;
};

// The bar is a rounded shape behind the whole row; the texts and the answer box lie on it.
constexpr RowControl kBar = {{120, 960, 5295, 975}, 5292, 972};
constexpr RowControl kLeftOperand = {{240, 1080, 1215, 735}, 1212, 732};
constexpr RowControl kOperator = {{1560, 1320, 495, 375}, 492, 372};
constexpr RowControl kRightOperand = {{2160, 1080, 1215, 735}, 1212, 732};
constexpr RowControl kEquals = {{3480, 1320, 495, 375}, 492, 372};
constexpr RowControl kAnswerText = {{4080, 1080, 1215, 735}, 1215, 735};
constexpr RowControl kAnswerBox = {{4080, 1080, 1212, 720}, 1212, 720};
constexpr RowControl kMark = {{4080, 960, 0, 0}, 0, 0};  // sized to its picture

TwipRect inSlot(const RowControl& control, int slot) {
    const int column = slot / kLinesPerColumn;
    const int line = slot % kLinesPerColumn;
    TwipRect rect = control.rect;
    rect.left += kColumnStep * column;
    rect.top += kLineStep * line;
    if (line == kLastLine) {
        rect.width = control.lastLineWidth;
        rect.height = control.lastLineHeight;
    }
    return rect;
}

constexpr double kOperandPoints = 36;
constexpr double kSignPoints = 20.25;
constexpr double kDefaultPoints = 9;

// Gives names such as "answerBoxes(3)", by which tests find a control.
QString indexedName(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

}  // namespace

// Each build step adds its controls to layout_; stackControls and nameForScreenReader need all of
// them, so they come last. vars_ is shared, so the test's state can outlive this window.
TestScreen::TestScreen(const ProgramFiles& files, const domain::TestChoice& choice,
                       std::shared_ptr<testscreen::TestScreenVariables> variables)
    : files_(files), choice_(choice), vars_(std::move(variables)) {
    setWindowTitle(kCaption);
    setFont(layout::designFont(kDefaultPoints, false));
    layout::setBackground(this,
                          colourOf(testscreen::swatchOf(testscreen::kDesignedBackgroundButton)));
    layout_.setClientArea(this, kClientWidth, kClientHeight);
    buildRows();
    buildKeypad();
    buildClockAndButtons();
    buildColourButtons();
    buildHelpAndTitle();
    stackControls();
    nameForScreenReader();

    // Single-shot: tickAt restarts it for each next second and stops restarting it once the limit
    // is reached.
    clockTimer = new QTimer(this);
    clockTimer->setSingleShot(true);
    // A precise timer, so each wake-up lands close to the whole second aimed at.
    clockTimer->setTimerType(Qt::PreciseTimer);
    connect(clockTimer, &QTimer::timeout, this, &TestScreen::clockTick);
}

// ---------------------------------------------------------------- building the controls

void TestScreen::buildRows() {
    // One shade per line, so line k of both columns shares shade k.
    const testscreen::Ramp shades = testscreen::rampOf(testscreen::kDesignedRampButton);
    auto rowLabel = [this](const char* name, int slot, const QString& text,
                           const RowControl& control, double points) {
        auto* label = new QLabel(text, this);
        label->setObjectName(indexedName(name, slot));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        layout::makeTransparent(label);
        layout::setForeground(label, kRowTextColour);
        layout_.add(label, inSlot(control, slot), points);
        return label;
    };
    // Row bars fill boardShapes from index 0; indices 10 and 11 are the keypad panel and the
    // button panel, built later.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const auto shade = colourOf(shades[static_cast<std::size_t>(slot % kLinesPerColumn)]);
        boardShapes[slot] = new layout::ShapeBox(this, layout::ShapeBox::Corners::Rounded, shade);
        boardShapes[slot]->setObjectName(indexedName("boardShapes", slot));
        layout_.add(boardShapes[slot], inSlot(kBar, slot));

        // The designed texts are never seen: a test start sets them before the rows show.
        leftOperandLabels[slot] =
            rowLabel("leftOperandLabels", slot, QStringLiteral("88"), kLeftOperand, kOperandPoints);
        operatorLabels[slot] =
            rowLabel("operatorLabels", slot, QStringLiteral("＋"), kOperator, kSignPoints);
        rightOperandLabels[slot] = rowLabel("rightOperandLabels", slot, QStringLiteral("88"),
                                            kRightOperand, kOperandPoints);
        equalsLabels[slot] =
            rowLabel("equalsLabels", slot, QStringLiteral("＝"), kEquals, kSignPoints);
        gradedAnswerLabels[slot] =
            rowLabel("gradedAnswerLabels", slot, QStringLiteral("88"), kAnswerText, kOperandPoints);

        // The answer box is a button: clicking it opens the keypad beside its row.
        auto* box = new QPushButton(this);
        box->setObjectName(indexedName("answerBoxes", slot));
        layout::setBackground(box, layout::buttonFace());
        layout_.add(box, inSlot(kAnswerBox, slot), kOperandPoints);
        connect(box, &QPushButton::clicked, this, [this, slot] { answerBoxClicked(slot); });
        answerBoxes[slot] = box;

        // Sized to its picture, which applyLayout sets; it takes the answer box's place once the
        // row is graded right.
        auto* mark = new QLabel(this);
        mark->setObjectName(indexedName("rightMarks", slot));
        layout::makeTransparent(mark);
        layout_.add(mark, inSlot(kMark, slot));
        rightMarks[slot] = mark;
    }
}

// Every keypad control is added at 0, 0 and hidden; moveKeypad places them and showBoardState
// shows them while typing.
void TestScreen::buildKeypad() {
    // Placed beside the chosen row whenever the keypad opens.
    const QColor panelShade = colourOf(testscreen::rampOf(testscreen::kDesignedRampButton)[4]);
    boardShapes[10] = new layout::ShapeBox(this, layout::ShapeBox::Corners::Rounded, panelShade);
    boardShapes[10]->setObjectName(indexedName("boardShapes", 10));
    layout_.add(boardShapes[10], {0, 0, 5292, 2292});
    boardShapes[10]->hide();
    for (int digit = 0; digit < 10; ++digit) {
        auto* key = new QPushButton(this);
        key->setObjectName(indexedName("digitKeys", digit));
        layout::setBackground(key, layout::buttonFace());
        layout_.add(key, {0, 0, 612, 612}, 28.5, true);
        connect(key, &QPushButton::clicked, this, [this, digit] { digitKeyClicked(digit); });
        key->hide();
        digitKeys[digit] = key;
    }
    // Hidden until the first digit of an answer is typed.
    keypadOkKey = new QPushButton(this);
    keypadOkKey->setObjectName(QStringLiteral("keypadOkKey"));
    layout::setBackground(keypadOkKey, layout::buttonFace());
    layout_.add(keypadOkKey, {0, 0, 1452, 612}, 19.5, true);
    connect(keypadOkKey, &QPushButton::clicked, this, [this] { okKeyClicked(); });
    keypadOkKey->hide();
}

void TestScreen::buildClockAndButtons() {
    // Zero size: sized to the score picture the first grading sets.
    scorePicture = new QLabel(this);
    scorePicture->setObjectName(QStringLiteral("scorePicture"));
    layout::makeTransparent(scorePicture);
    layout_.add(scorePicture, {1560, 6240, 0, 0});

    clockPanel =
        new layout::ShapeBox(this, layout::ShapeBox::Corners::Rounded, QColor(224, 224, 224));
    clockPanel->setObjectName(QStringLiteral("clockPanel"));
    clockPanel->setBorderColor(QColor(0, 255, 255));
    clockPanel->setHatchColor(QColor(192, 192, 255));
    layout_.add(clockPanel, {2400, 8160, 3015, 615});

    auto clockLabel = [this](const char* name, const QString& text, TwipRect rect) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        layout::makeTransparent(label);
        layout_.add(label, rect, 18, true);
        return label;
    };
    timeCaption = clockLabel("timeCaption", QStringLiteral("タイム"), {2520, 8280, 1212, 372});
    // Empty until the first clock reading.
    elapsedTimeLabel = clockLabel("elapsedTimeLabel", QString(), {3720, 8280, 1455, 375});

    const QColor panelShade = colourOf(testscreen::rampOf(testscreen::kDesignedRampButton)[4]);
    // Panel behind the four buttons: it spans 5640..10932 across and 6480..8772 down, holding both
    // button columns, at 6240 and 9120.
    boardShapes[11] = new layout::ShapeBox(this, layout::ShapeBox::Corners::Rounded, panelShade);
    boardShapes[11]->setObjectName(indexedName("boardShapes", 11));
    layout_.add(boardShapes[11], {5640, 6480, 5292, 2292});

    auto button = [this](const char* name, const QString& text, TwipRect rect, double points,
                         const QColor& colour) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        layout::setBackground(b, colour);
        layout_.add(b, rect, points, true);
        return b;
    };
    // Grade and start have no caption; their face is a picture set in applyLayout.
    gradeButton =
        button("gradeButton", QString(), {6240, 6720, 1572, 615}, 13.5, kGradeButtonColour);
    // Grade stays hidden until a test runs.
    gradeButton->hide();
    startButton =
        button("startButton", QString(), {6240, 7920, 1572, 615}, 13.5, kStartButtonColour);
    helpButton = button("helpButton", QStringLiteral("使い方の説明"), {9120, 6720, 1572, 615}, 10.5,
                        layout::buttonFace());
    menuButton = button("menuButton", QStringLiteral("メニューへ"), {9120, 7920, 1572, 615}, 12,
                        layout::buttonFace());
    connect(gradeButton, &QPushButton::clicked, this, [this] { gradeClicked(); });
    connect(startButton, &QPushButton::clicked, this, [this] { startClicked(); });
    connect(helpButton, &QPushButton::clicked, this, [this] { helpClicked(); });
    connect(menuButton, &QPushButton::clicked, this, [this] { menuClicked(); });
}

void TestScreen::buildColourButtons() {
    for (int index = 0; index < testscreen::kColourButtonCount; ++index) {
        const bool leftColumn = testscreen::setsBackground(index);
        const int line = index % testscreen::kBackgroundButtonCount;
        auto* b = new QPushButton(this);
        b->setObjectName(indexedName("colourButtons", index));
        layout::setBackground(b, colourOf(testscreen::swatchOf(index)));
        layout_.add(b, {leftColumn ? 11400 : 11760, 4560 + 600 * line, 252, 492}, kDefaultPoints);
        connect(b, &QPushButton::clicked, this, [this, index] { colourClicked(index); });
        colourButtons[index] = b;
    }
}

void TestScreen::buildHelpAndTitle() {
    auto helpLabel = [this](const char* name, TwipRect rect) {
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setTextFormat(Qt::PlainText);  // a help file's line is shown as written
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        layout::setBackground(label, kHelpColour);
        layout_.add(label, rect, kDefaultPoints);
        label->hide();
        return label;
    };
    // The places given here are replaced by showHelpText, which places both labels anew for each
    // stage.
    helpText = helpLabel("helpText", {11160, 240, 732, 492});
    helpLine = helpLabel("helpLine", {11160, 960, 732, 492});

    // Three copies of the title: white highlight at (2880, 120), green face 15 twips right and
    // down at (2895, 135), black shadow at (2910, 165), so a white and a black edge show around
    // the face.
    auto titleLayer = [this](const char* name, const QColor& colour, int left, int top) {
        auto* title = new QLabel(QStringLiteral("ポラッタ算数"), this);
        title->setObjectName(QLatin1String(name));
        title->setAlignment(Qt::AlignRight | Qt::AlignTop);
        layout::makeTransparent(title);
        layout::setForeground(title, colour);
        layout_.add(title, {left, top, 7995, 495}, 24);
        return title;
    };
    titleHighlight = titleLayer("titleHighlight", QColor(255, 255, 255), 2880, 120);
    titleShadow = titleLayer("titleShadow", QColor(0, 0, 0), 2910, 165);
    titleFace = titleLayer("titleFace", QColor(0, 128, 0), 2895, 135);
}

void TestScreen::stackControls() {
    // Back to front. The title's white and black layers lie at the very back and its green face
    // in front of the rows; a mark covers the answer text of its row; buttons cover everything.
    std::vector<QWidget*> backToFront = {clockPanel, titleShadow, titleHighlight};
    // All row bars go before all row texts, so every row's texts lie above every bar.
    for (int slot = 0; slot < kSlotCount; ++slot) backToFront.push_back(boardShapes[slot]);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        backToFront.insert(backToFront.end(), {leftOperandLabels[slot], operatorLabels[slot],
                                               rightOperandLabels[slot], equalsLabels[slot]});
    }
    // Then the keypad and button panels, the clock, the help texts and the title face; the keypad
    // panel covers the row texts it lies over.
    backToFront.insert(backToFront.end(), {boardShapes[10], boardShapes[11], elapsedTimeLabel,
                                           timeCaption, helpText, helpLine, titleFace});
    // Graded answers, then the marks above them, then the score picture.
    backToFront.insert(backToFront.end(), gradedAnswerLabels.begin(), gradedAnswerLabels.end());
    backToFront.insert(backToFront.end(), rightMarks.begin(), rightMarks.end());
    backToFront.push_back(scorePicture);
    // raise() puts a control in front of its siblings, so raising in this order leaves the last
    // one frontmost.
    for (QWidget* control : backToFront) control->raise();
    // Buttons are raised last, every one of them, so no panel or label covers a button.
    for (QPushButton* button : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        button->raise();
    }
}

// ---------------------------------------------------------------- Load and pictures

void TestScreen::load() {
    // AfterLoad hides the whole board; only the buttons show until a test starts.
    showBoardState(BoardState::AfterLoad);
    // Stage 1 is before a test; the help text starts hidden and the next press of help shows it.
    vars_->hintStage = 1;
    vars_->hintShown = false;
    applyLayout();
}

// Marks are indexed by digit here, so this loop covers slots 0..9.
void TestScreen::applyLayout() {
    for (int digit = 0; digit < 10; ++digit) {
        setPicture(digitKeys[digit], programfiles::digitKeyPictureName(digit));
        setPicture(rightMarks[digit], kMarkPicture);
    }
    setPicture(keypadOkKey, kOkPicture);
    setPicture(startButton, kStartPicture);
    setPicture(gradeButton, kGradePicture);
    // Other layouts return here, leaving the marks at their normal picture and the layout factor
    // as it was.
    if (choice_.layout != domain::LayoutSize::Large) return;
    // The larger layout has a larger mark; every other picture keeps its size.
    for (QLabel* mark : rightMarks) setPicture(mark, kLargeMarkPicture);
    layout_.setFactor(layout::layoutFactor(choice_.layout));
}

// A missing, unreadable or oversized picture leaves the control without one; the screen goes on.
void TestScreen::setPicture(QPushButton* button, const QString& pictureName) {
    layout_.setPicture(button,
                       layout::loadPicture(files_.path(programfiles::picturePath(pictureName))));
}

void TestScreen::setPicture(QLabel* image, const QString& pictureName) {
    // The picture is loaded once and used both to show the label and to decide its name; a label
    // without a picture gets an empty name, so nothing is announced for an image that is not
    // drawn.
    const QPixmap picture =
        layout::loadPicture(files_.path(programfiles::picturePath(pictureName)));
    layout_.setPicture(image, picture);
    // A picture says what it shows by its name ("90点"); marks are named again by their row.
    image->setAccessibleName(picture.isNull() ? QString()
                                              : accessible::pictureCaption(pictureName));
}

// ---------------------------------------------------------------- the board

void TestScreen::showBoardState(BoardState state) {
    // AfterLoad hides every row; Typing hides them and shows only the chosen row; Running and both
    // graded states show the full board.
    boardState_ = state;
    const bool typing = state == BoardState::Typing;
    if (state == BoardState::AfterLoad) {
        hideBoard();
    } else if (typing) {
        hideBoard();
        showSelectedRow();
    } else {
        showBoard();
    }
    // Digit keys and the keypad panel show only while typing.
    for (QPushButton* key : digitKeys) key->setVisible(typing);
    boardShapes[10]->setVisible(typing);
    // While typing, the OK key comes with the first digit and stays.
    if (!typing) keypadOkKey->hide();

    // Start and menu show only between tests and grade only while Running; GradedSomeWrong shows
    // none of the three, so the pupil goes on by correcting answers until all are right.
    const bool betweenTests = state == BoardState::AfterLoad || state == BoardState::GradedAllRight;
    startButton->setVisible(betweenTests);
    menuButton->setVisible(betweenTests);
    gradeButton->setVisible(state == BoardState::Running);
    // Row names are rebuilt at each change of state, as the shown texts may have changed.
    nameBoardForScreenReader();
}

void TestScreen::hideBoard() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        for (QWidget* control : std::initializer_list<QWidget*>{
                 leftOperandLabels[slot], operatorLabels[slot], rightOperandLabels[slot],
                 equalsLabels[slot], gradedAnswerLabels[slot], answerBoxes[slot], boardShapes[slot],
                 rightMarks[slot]}) {
            control->hide();
        }
    }
}

// Marks are hidden first; once graded is 1, each right row shows its mark in place of its answer
// box.
void TestScreen::showBoard() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        for (QWidget* control : std::initializer_list<QWidget*>{
                 leftOperandLabels[slot], operatorLabels[slot], rightOperandLabels[slot],
                 equalsLabels[slot], gradedAnswerLabels[slot], answerBoxes[slot],
                 boardShapes[slot]}) {
            control->show();
        }
        rightMarks[slot]->hide();
    }
    if (vars_->graded != 1) return;
    // Grades again from the stored answers, so the marks follow the latest answers.
    const auto result =
        testscreen::gradeAnswers(vars_->problems.enteredAnswers, vars_->problems.correctAnswers);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!result.right[static_cast<std::size_t>(slot)]) continue;
        answerBoxes[slot]->hide();
        rightMarks[slot]->show();
    }
}

// Only the question and its answer box: the graded answer and the mark stay hidden while the pupil
// types.
void TestScreen::showSelectedRow() {
    const int slot = vars_->entry.selectedSlot;
    for (QWidget* control : std::initializer_list<QWidget*>{
             leftOperandLabels[slot], operatorLabels[slot], rightOperandLabels[slot],
             equalsLabels[slot], answerBoxes[slot], boardShapes[slot]}) {
        control->show();
    }
}

// Only operands and operator change per test; the equals sign keeps the text it was built with.
void TestScreen::fillRows() {
    const problems::ShownBoard rows =
        problems::fillDistinctProblems(vars_->problems, choice_.patternNo);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const problems::ShownProblem& row = rows[static_cast<std::size_t>(slot)];
        leftOperandLabels[slot]->setText(row.leftText);
        operatorLabels[slot]->setText(row.operatorText);
        rightOperandLabels[slot]->setText(row.rightText);
    }
}

// The start button: a new test on this screen.
void TestScreen::startClicked() {
    // graded is reset first so that showBoardState, through showBoard, shows no marks from the
    // last test.
    vars_->graded = 0;
    fillRows();
    showBoardState(BoardState::Running);
    helpText->hide();
    // Set through layout_ directly, not setPicture, so the old accessible name is left;
    // nameBoardForScreenReader clears it.
    layout_.setPicture(scorePicture, QPixmap());
    // Stage 2 is the board.
    setHintStage(2);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        answerBoxes[slot]->setText(QString());
        gradedAnswerLabels[slot]->setText(QString());
    }
    vars_->problems.enteredAnswers.fill(problems::kNothingEntered);
    // Again here, because showBoardState named the rows before the answer texts were cleared.
    nameBoardForScreenReader();
    // Last, so that a first reading that already meets the limit grades a test that is ready.
    startClock();
}

// ---------------------------------------------------------------- answer entry

void TestScreen::answerBoxClicked(int index) {
    // selectedSlot is set first, because openKeypad reads it.
    vars_->entry.selectedSlot = static_cast<std::int16_t>(index);
    openKeypad();
    // The count of digits typed starts at 0 for this entry.
    vars_->entry.digitCount = 0;
    helpText->hide();
    helpLine->hide();
    // Stage 3 is typing; help is hidden first, and if the pupil had it shown, setHintStage shows
    // the typing text away from the keypad, without the help line.
    setHintStage(3);
}

void TestScreen::openKeypad() {
    const int slot = vars_->entry.selectedSlot;
    // The stored answer stays until the first digit is typed.
    answerBoxes[slot]->setText(QString());
    // The keypad's place is worked out from the chosen row's bar.
    const TwipRect bar = layout_.designRect(boardShapes[slot]);
    vars_->entry.placeKeypad(bar.left, bar.top);
    moveKeypad();
    showBoardState(BoardState::Typing);
}

void TestScreen::moveKeypad() {
    const int left = vars_->entry.keypadLeft;
    const int top = vars_->entry.keypadTop;
    layout_.moveTo(boardShapes[10], left, top);
    for (int digit = 0; digit < 10; ++digit) {
        const testscreen::KeyOffset offset =
            testscreen::kDigitKeyOffsets[static_cast<std::size_t>(digit)];
        layout_.moveTo(digitKeys[digit], left + offset.dx, top + offset.dy);
    }
    layout_.moveTo(keypadOkKey, left + testscreen::kOkKeyOffset.dx,
                   top + testscreen::kOkKeyOffset.dy);
}

// typeDigit changes the stored answer through the reference; the box then shows that answer as a
// number.
void TestScreen::digitKeyClicked(int index) {
    const int slot = vars_->entry.selectedSlot;
    std::int16_t& answer = vars_->problems.enteredAnswers[static_cast<std::size_t>(slot)];
    vars_->entry.typeDigit(index, answer);
    answerBoxes[slot]->setText(QString::number(answer));
    // Shown at the first digit and not hidden again until typing ends.
    keypadOkKey->show();
    nameBoardForScreenReader();
}

void TestScreen::okKeyClicked() {
    // Before the first grading OK just returns to the running board; the clock keeps running.
    vars_->entry.digitCount = 0;
    helpText->hide();
    if (vars_->graded == 0) {
        showBoardState(BoardState::Running);
    } else {
        // Every correction after the first grading is graded at once.
        gradeClicked();
    }
    // Back to the board's help text.
    setHintStage(2);
}

// ---------------------------------------------------------------- grading

void TestScreen::gradeClicked() {
    // The clock stops first, so the reading used below is the time of this grading.
    stopClock();
    // The shown answers are copied, so each row's graded answer, read with its mark, matches what
    // was typed.
    for (int slot = 0; slot < kSlotCount; ++slot)
        gradedAnswerLabels[slot]->setText(answerBoxes[slot]->text());
    const auto grading =
        testscreen::gradeAnswers(vars_->problems.enteredAnswers, vars_->problems.correctAnswers);
    const domain::TestResult result{grading.missCount, lastReading_.elapsedMin,
                                    lastReading_.elapsedSec};
    // Kept for every grading, corrections included.
    latestMisses_ = result.misses;

    // Only the first grading counts: its score stays on the board while the pupil corrects.
    const bool firstGrading = vars_->graded == 0;
    if (firstGrading) {
        setPicture(scorePicture, programfiles::scorePictureName(result.score()));
    }
    // All right: start takes the "again" picture for the next test.
    if (result.misses == 0) setPicture(startButton, kAgainPicture);
    // graded is set before showBoardState, so showBoard draws the marks.
    vars_->graded = 1;
    showBoardState(result.misses == 0 ? BoardState::GradedAllRight : BoardState::GradedSomeWrong);
    // Only the first grading is handed on, with its misses and time.
    if (firstGrading) emit graded(result);
}

// ---------------------------------------------------------------- the clock

void TestScreen::startClock() {
    // Started and read at the same moment, so the first reading shows at once.
    const QTime now = vars_->timeOfDay->now();
    vars_->clock.start(now);
    tickAt(now);
}

void TestScreen::clockTick() { tickAt(vars_->timeOfDay->now()); }

void TestScreen::tickAt(const QTime& now) {
    const testscreen::ClockReading reading = vars_->clock.read(now);
    showReading(reading);
    if (testscreen::limitReached(reading, choice_.testMinutes.value_or(0))) {
        // An answer being typed ends as OK would end it, so that the pupil comes back from the
        // result screen to the whole graded board; the digits typed so far count.
        if (boardState_ == BoardState::Typing) okKeyClicked();
        // When the timer has just fired it is no longer active, so stopClock inside gradeClicked
        // returns at once and the reading shown above is the one graded.
        gradeClicked();
        return;
    }
    // Nothing can change before the next whole second, so the program sleeps until then.
    clockTimer->start(testscreen::TestClock::msUntilNextSecond(now));
}

void TestScreen::stopClock() {
    // After the first grading the timer is already stopped, so later gradings leave the shown time
    // and lastReading_ as they were.
    if (!clockTimer->isActive()) return;
    clockTimer->stop();
    // The time handed on is the time of the grading, even if the last tick is a moment old.
    showReading(vars_->clock.read(vars_->timeOfDay->now()));
}

void TestScreen::showReading(const testscreen::ClockReading& reading) {
    elapsedTimeLabel->setText(reading.shownTime);
    // Kept for gradeClicked, which hands on the last reading.
    lastReading_ = reading;
}

// ---------------------------------------------------------------- help texts

void TestScreen::helpClicked() {
    // Help toggles: the first press shows the current stage's text, the next hides both texts.
    if (!vars_->hintShown) {
        showHelpText();
        vars_->hintShown = true;
    } else {
        helpText->hide();
        helpLine->hide();
        vars_->hintShown = false;
    }
}

void TestScreen::setHintStage(int stage) {
    vars_->hintStage = static_cast<std::int16_t>(stage);
    // Refreshed only if shown, so a change of stage never opens help on its own.
    if (vars_->hintShown) showHelpText();
}

void TestScreen::showHelpText() {
    // The file is read again at every showing.
    helpText->setText(
        testscreen::readHelpText(files_.path(testscreen::helpFilePath(vars_->hintStage))));
    const testscreen::HintPlacement placement =
        testscreen::hintPlacement(vars_->hintStage, vars_->entry.selectedSlot);
    layout_.place(helpText, placement.helpText);
    // The help line is hidden by helpClicked and answerBoxClicked; answerBoxClicked hides it
    // before entering stage 3, whose placement has no line.
    if (placement.withHelpLine) {
        layout_.place(helpLine, testscreen::kHelpLineRect);
        helpLine->setText(testscreen::helpLineText());
        helpLine->show();
    }
    helpText->show();
}

// ---------------------------------------------------------------- colours and leaving

void TestScreen::colourClicked(int index) {
    // Background buttons recolour the window; the other buttons recolour the rows.
    if (testscreen::setsBackground(index)) {
        layout::setBackground(this, colourOf(testscreen::swatchOf(index)));
        return;
    }
    const testscreen::Ramp ramp = testscreen::rampOf(index);
    // Ramp step k colours line k in both columns: step 2 colours slots 2 and 7.
    for (int k = 0; k < testscreen::kRampSteps; ++k) {
        const QColor shade = colourOf(ramp[static_cast<std::size_t>(k)]);
        boardShapes[k]->setFillColor(shade);
        boardShapes[kLinesPerColumn + k]->setFillColor(shade);
    }
    // The keypad and button panels take ramp step 4, as they do when built.
    boardShapes[10]->setFillColor(colourOf(ramp[4]));
    boardShapes[11]->setFillColor(colourOf(ramp[4]));
}

void TestScreen::menuClicked() { emit menuRequested(); }

// menuButton is hidden while a test runs and while wrong answers remain, so closing the window
// then does nothing.
void TestScreen::closedFromFrame() {
    // A test is left only once it is finished and corrected, as on the screen itself.
    if (!menuButton->isHidden()) menuClicked();
}

// ---------------------------------------------------------------- keyboard and screen readers

void TestScreen::keyPressEvent(QKeyEvent* event) {
    if (boardState_ == BoardState::Typing) {
        const int key = event->key();
        // Number keys go through the buttons' click, so typing and clicking share one path.
        if (key >= Qt::Key_0 && key <= Qt::Key_9) {
            digitKeys[key - Qt::Key_0]->click();
            return;
        }
        // Backspace clicks the row's answer box, which reopens the keypad and clears the shown
        // entry: the answer starts over.
        if (key == Qt::Key_Backspace) {
            answerBoxes[vars_->entry.selectedSlot]->click();
            return;
        }
        // Enter acts only once the OK key is shown, that is after a digit.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !keypadOkKey->isHidden()) {
            keypadOkKey->click();
            return;
        }
    }
    ScreenWindow::keyPressEvent(event);
}

// Called once, from the constructor: fixed names and descriptions here, the board's changing names
// in nameBoardForScreenReader.
void TestScreen::nameForScreenReader() {
    for (int digit = 0; digit < 10; ++digit) {
        digitKeys[digit]->setAccessibleName(accessible::digitKeyName(digit));
    }
    keypadOkKey->setAccessibleName(accessible::kKeypadOkName);
    keypadOkKey->setAccessibleDescription(accessible::kKeypadOkDescription);
    gradeButton->setAccessibleName(accessible::pictureCaption(kGradePicture));
    gradeButton->setAccessibleDescription(accessible::kGradeDescription);
    startButton->setAccessibleDescription(accessible::kStartDescription);
    helpButton->setAccessibleDescription(accessible::kHelpDescription);
    menuButton->setAccessibleDescription(accessible::kToMenuDescription);
    for (int index = 0; index < testscreen::kColourButtonCount; ++index) {
        colourButtons[index]->setAccessibleName(accessible::colourButtonName(index));
        colourButtons[index]->setAccessibleDescription(accessible::colourButtonDescription(index));
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        answerBoxes[slot]->setAccessibleDescription(accessible::kAnswerBoxDescription);
        // The answer box (or the mark that takes its place) reads the whole row.
        for (QWidget* part : std::initializer_list<QWidget*>{
                 leftOperandLabels[slot], operatorLabels[slot], rightOperandLabels[slot],
                 equalsLabels[slot], gradedAnswerLabels[slot]}) {
            screenreader::hide(part);
        }
    }
    // The title is read once, from its face; the other two layers only draw its edge.
    screenreader::hide(titleHighlight);
    screenreader::hide(titleShadow);
    nameBoardForScreenReader();
}

void TestScreen::nameBoardForScreenReader() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // Each row is read as one name from its operands, operator and answer; a mark uses the
        // graded answer, as its answer box is then hidden.
        const QString left = leftOperandLabels[slot]->text();
        const QString op = operatorLabels[slot]->text();
        const QString right = rightOperandLabels[slot]->text();
        answerBoxes[slot]->setAccessibleName(
            accessible::answerBoxName(left, op, right, answerBoxes[slot]->text()));
        rightMarks[slot]->setAccessibleName(
            accessible::rightMarkName(left, op, right, gradedAnswerLabels[slot]->text()));
    }
    // Start names the "again" picture once every answer is right, matching its face.
    startButton->setAccessibleName(accessible::pictureCaption(
        boardState_ == BoardState::GradedAllRight ? kAgainPicture : kStartPicture));
    // When startClicked has cleared the score picture, its name from the last grading is cleared
    // too.
    if (scorePicture->pixmap().isNull()) scorePicture->setAccessibleName(QString());
}
