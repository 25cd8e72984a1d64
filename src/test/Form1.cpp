/*
 * Runs the pupil's timed test screen: rows of problems laid out in twips, a keypad that pops up
 * beside the chosen row, a clock that grades the test at its limit, help texts and colour buttons.
 * A test goes Command6Click (fill the rows, start the clock), Command1Click (open the keypad on a
 * row), Command2Click (type digits), Command4Click (close or regrade) and Command7Click (grade,
 * and on the first grading hand over to Form3). showBoardState alone decides which controls show
 * for each BoardState. Per-test state lives in the shared TestScreenVariables, while the miss
 * count, elapsed time, pattern and screen mode live in app().state.
 */
#include "test/Form1.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <vector>

#include "app/AppContext.h"
#include "layout/Controls.h"
#include "layout/Fonts.h"
#include "problems/DistinctFill.h"
#include "test/ColourThemes.h"
#include "test/Grading.h"
#include "test/HelpText.h"

using layout::TwipRect;
using testscreen::BoardState;

namespace {

const QString kCaption = QStringLiteral("ポラッタ計算　小学２年生　　　計算テスト");
// These are the client area's size in twips, handed to layout_.setClientArea. Every TwipRect below
// is measured in the same units.
constexpr int kClientWidth = 12195;
constexpr int kClientHeight = 8835;

const QColor kRowTextColour(192, 192, 192);
const QColor kHelpColour(192, 255, 192);
const QColor kGradeButtonColour(128, 255, 255);
const QColor kStartButtonColour(128, 255, 128);

// These design paths are passed through app().filePath before a picture is loaded.
const QString kStartPicture = QStringLiteral("pas2t\\はじめ.gif");
const QString kAgainPicture = QStringLiteral("pas2t\\もういちど.gif");
const QString kGradePicture = QStringLiteral("pas2t\\さいてん.gif");
const QString kOkPicture = QStringLiteral("pas2t\\ＯＫ１.gif");
const QString kMarkPicture = QStringLiteral("pas2t\\まる.gif");
const QString kLargeMarkPicture = QStringLiteral("pas2t\\まる２.gif");

QColor colourOf(testscreen::Rgb rgb) { return {rgb.red, rgb.green, rgb.blue}; }

// Slot i lies in column i / 5 and on line i % 5 of its column.
constexpr int kLinesPerColumn = 5;
constexpr int kColumnStep = 5520;
constexpr int kLineStep = 1080;
constexpr int kLastLine = 4;

// A control of the rows, as designed for slot 0. The bottom line is drawn 3 twips smaller
// where the design says so.
struct RowControl {
    TwipRect rect;
    int lastLineWidth;
    int lastLineHeight;
};

constexpr RowControl kBar = {{120, 960, 5295, 975}, 5292, 972};
constexpr RowControl kLeftOperand = {{240, 1080, 1215, 735}, 1212, 732};
constexpr RowControl kOperator = {{1560, 1320, 495, 375}, 492, 372};
constexpr RowControl kRightOperand = {{2160, 1080, 1215, 735}, 1212, 732};
constexpr RowControl kEquals = {{3480, 1320, 495, 375}, 492, 372};
// The answer text keeps its full size on the last line, unlike the other row controls.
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

// These point sizes go to layout_.add along with each control's rectangle.
constexpr double kOperandPoints = 36;
constexpr double kSignPoints = 20.25;
constexpr double kDefaultPoints = 9;

// For example, ("Label1", 3) gives "Label1(3)". The control's object name is its design name.
QString designName(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// The digit is written twice, so digit 3 gives "pas2t\33.gif".
QString digitPicture(int digit) {
    const QString d = QString::number(digit);
    return QStringLiteral("pas2t\\") + d + d + QStringLiteral(".gif");
}

}  // namespace

// stackControls must run after every build step because it raises each control. The single-shot
// timer is restarted by each tick rather than repeating on its own.
Form1::Form1(AppContext& context, std::shared_ptr<testscreen::TestScreenVariables> variables)
    : ScreenWindow(context), vars_(std::move(variables)) {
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

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1Timer);
}

// ---------------------------------------------------------------- building the controls

void Form1::buildRows() {
    // A bar's shade depends only on its line, slot % 5, so every column has the same shades from
    // top to bottom.
    const testscreen::Ramp shades = testscreen::rampOf(testscreen::kDesignedRampButton);
    auto rowLabel = [this](const char* name, int slot, const QString& text,
                           const RowControl& control, double points) {
        auto* label = new QLabel(text, this);
        label->setObjectName(designName(name, slot));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        layout::makeTransparent(label);
        layout::setForeground(label, kRowTextColour);
        layout_.add(label, inSlot(control, slot), points);
        return label;
    };
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const auto shade = colourOf(shades[static_cast<std::size_t>(slot % kLinesPerColumn)]);
        Shape1[slot] = new layout::ShapeBox(this, layout::ShapeBox::Corners::Rounded, shade);
        Shape1[slot]->setObjectName(designName("Shape1", slot));
        layout_.add(Shape1[slot], inSlot(kBar, slot));

        // The designed texts are never seen: a test start sets them before the rows show.
        Label1[slot] = rowLabel("Label1", slot, QStringLiteral("88"), kLeftOperand, kOperandPoints);
        Label2[slot] = rowLabel("Label2", slot, QStringLiteral("＋"), kOperator, kSignPoints);
        Label3[slot] =
            rowLabel("Label3", slot, QStringLiteral("88"), kRightOperand, kOperandPoints);
        Label4[slot] = rowLabel("Label4", slot, QStringLiteral("＝"), kEquals, kSignPoints);
        Label12[slot] =
            rowLabel("Label12", slot, QStringLiteral("88"), kAnswerText, kOperandPoints);

        auto* box = new QPushButton(this);
        box->setObjectName(designName("Command1", slot));
        layout::setBackground(box, layout::buttonFace());
        layout_.add(box, inSlot(kAnswerBox, slot), kOperandPoints);
        // The slot is captured by value, so each answer box reports its own row.
        connect(box, &QPushButton::clicked, this, [this, slot] { Command1Click(slot); });
        Command1[slot] = box;

        auto* mark = new QLabel(this);
        mark->setObjectName(designName("Image1", slot));
        layout::makeTransparent(mark);
        layout_.add(mark, inSlot(kMark, slot));
        Image1[slot] = mark;
    }
}

// The keypad's panel, digit keys and OK key are created once at 0,0 and hidden. nyuiti moves them
// next to the chosen row, and showBoardState shows them only while typing.
void Form1::buildKeypad() {
    // Placed beside the chosen row whenever the keypad opens.
    const QColor panelShade = colourOf(testscreen::rampOf(testscreen::kDesignedRampButton)[4]);
    Shape1[10] = new layout::ShapeBox(this, layout::ShapeBox::Corners::Rounded, panelShade);
    Shape1[10]->setObjectName(designName("Shape1", 10));
    layout_.add(Shape1[10], {0, 0, 5292, 2292});
    Shape1[10]->hide();
    for (int digit = 0; digit < 10; ++digit) {
        auto* key = new QPushButton(this);
        key->setObjectName(designName("Command2", digit));
        layout::setBackground(key, layout::buttonFace());
        layout_.add(key, {0, 0, 612, 612}, 28.5, true);
        connect(key, &QPushButton::clicked, this, [this, digit] { Command2Click(digit); });
        key->hide();
        Command2[digit] = key;
    }
    Command4 = new QPushButton(this);
    Command4->setObjectName(QStringLiteral("Command4"));
    layout::setBackground(Command4, layout::buttonFace());
    layout_.add(Command4, {0, 0, 1452, 612}, 19.5, true);
    connect(Command4, &QPushButton::clicked, this, [this] { Command4Click(); });
    Command4->hide();
}

// Image2 later holds the score picture. Label5 shows the running time, and Shape1[11] is the panel
// behind the four buttons.
void Form1::buildClockAndButtons() {
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    layout::makeTransparent(Image2);
    layout_.add(Image2, {1560, 6240, 0, 0});

    Shape2 = new layout::ShapeBox(this, layout::ShapeBox::Corners::Rounded, QColor(224, 224, 224));
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setBorderColor(QColor(0, 255, 255));
    Shape2->setHatchColor(QColor(192, 192, 255));
    layout_.add(Shape2, {2400, 8160, 3015, 615});

    auto clockLabel = [this](const char* name, const QString& text, TwipRect rect) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        layout::makeTransparent(label);
        layout_.add(label, rect, 18, true);
        return label;
    };
    Label6 = clockLabel("Label6", QStringLiteral("タイム"), {2520, 8280, 1212, 372});
    Label5 = clockLabel("Label5", QString(), {3720, 8280, 1455, 375});

    const QColor panelShade = colourOf(testscreen::rampOf(testscreen::kDesignedRampButton)[4]);
    Shape1[11] = new layout::ShapeBox(this, layout::ShapeBox::Corners::Rounded, panelShade);
    Shape1[11]->setObjectName(designName("Shape1", 11));
    layout_.add(Shape1[11], {5640, 6480, 5292, 2292});

    auto button = [this](const char* name, const QString& text, TwipRect rect, double points,
                         const QColor& colour) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        layout::setBackground(b, colour);
        layout_.add(b, rect, points, true);
        return b;
    };
    // Buttons created with empty text show the pictures that kaizou sets. The grade button stays
    // hidden until a test runs.
    Command7 = button("Command7", QString(), {6240, 6720, 1572, 615}, 13.5, kGradeButtonColour);
    Command7->hide();
    Command6 = button("Command6", QString(), {6240, 7920, 1572, 615}, 13.5, kStartButtonColour);
    Command3 = button("Command3", QStringLiteral("使い方の説明"), {9120, 6720, 1572, 615}, 10.5,
                      layout::buttonFace());
    Command5 = button("Command5", QStringLiteral("メニューへ"), {9120, 7920, 1572, 615}, 12,
                      layout::buttonFace());
    connect(Command7, &QPushButton::clicked, this, [this] { Command7Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5Click(); });
}

// setsBackground picks the column, x 11400 or 11760. The line, index % kBackgroundButtonCount,
// steps 600 twips down from 4560.
void Form1::buildColourButtons() {
    for (int index = 0; index < testscreen::kColourButtonCount; ++index) {
        const bool leftColumn = testscreen::setsBackground(index);
        const int line = index % testscreen::kBackgroundButtonCount;
        auto* b = new QPushButton(this);
        b->setObjectName(designName("Command8", index));
        layout::setBackground(b, colourOf(testscreen::swatchOf(index)));
        layout_.add(b, {leftColumn ? 11400 : 11760, 4560 + 600 * line, 252, 492}, kDefaultPoints);
        connect(b, &QPushButton::clicked, this, [this, index] { Command8Click(index); });
        Command8[index] = b;
    }
}

void Form1::buildHelpAndTitle() {
    auto helpLabel = [this](const char* name, TwipRect rect) {
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        layout::setBackground(label, kHelpColour);
        layout_.add(label, rect, kDefaultPoints);
        label->hide();
        return label;
    };
    Label7 = helpLabel("Label7", {11160, 240, 732, 492});
    Label8 = helpLabel("Label8", {11160, 960, 732, 492});

    // The same title is drawn in three colours at slightly different positions. stackControls puts
    // the white and black layers at the back and the green one in front of the rows.
    auto titleLayer = [this](const char* name, const QColor& colour, int left, int top) {
        auto* title = new QLabel(QStringLiteral("ポラッタ算数"), this);
        title->setObjectName(QLatin1String(name));
        title->setAlignment(Qt::AlignRight | Qt::AlignTop);
        layout::makeTransparent(title);
        layout::setForeground(title, colour);
        layout_.add(title, {left, top, 7995, 495}, 24);
        return title;
    };
    Label9 = titleLayer("Label9", QColor(255, 255, 255), 2880, 120);
    Label10 = titleLayer("Label10", QColor(0, 0, 0), 2910, 165);
    Label11 = titleLayer("Label11", QColor(0, 128, 0), 2895, 135);
}

// raise() brings a control to the front, so the last control raised ends up frontmost. The answer
// texts come after the bars, the marks after the answer texts, and the buttons last.
void Form1::stackControls() {
    // Back to front. The title's white and black layers lie at the very back and its green face
    // in front of the rows; a mark covers the answer text of its row; buttons cover everything.
    std::vector<QWidget*> backToFront = {Shape2, Label10, Label9};
    for (int slot = 0; slot < kSlotCount; ++slot) backToFront.push_back(Shape1[slot]);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        backToFront.insert(backToFront.end(),
                           {Label1[slot], Label2[slot], Label3[slot], Label4[slot]});
    }
    backToFront.insert(backToFront.end(),
                       {Shape1[10], Shape1[11], Label5, Label6, Label7, Label8, Label11});
    backToFront.insert(backToFront.end(), Label12.begin(), Label12.end());
    backToFront.insert(backToFront.end(), Image1.begin(), Image1.end());
    backToFront.push_back(Image2);
    for (QWidget* control : backToFront) control->raise();
    for (QPushButton* button : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        button->raise();
    }
}

// ---------------------------------------------------------------- Load and pictures

void Form1::load() {
    // AfterLoad hides every row, and the help starts at stage 1, hidden, before the pictures are
    // set.
    showBoardState(BoardState::AfterLoad);
    vars_->hintStage = 1;
    vars_->hintShown = false;
    kaizou();
}

// The mark loop reuses the digit index 0–9 for Image1.
void Form1::kaizou() {
    for (int digit = 0; digit < 10; ++digit) {
        setPicture(Command2[digit], digitPicture(digit));
        setPicture(Image1[digit], kMarkPicture);
    }
    setPicture(Command4, kOkPicture);
    setPicture(Command6, kStartPicture);
    setPicture(Command7, kGradePicture);
    // Only screen mode 2 switches to the large marks and changes the layout factor.
    if (app().state.screenMode != 2) return;
    // The larger layout has a larger mark; every other picture keeps its size.
    for (QLabel* mark : Image1) setPicture(mark, kLargeMarkPicture);
    layout_.setFactor(layout::layoutFactor(app().state.screenMode));
}

// A missing or unreadable picture leaves the control without one; the screen goes on.
void Form1::setPicture(QPushButton* button, const QString& designPath) {
    const QPixmap picture(app().filePath(designPath));
    button->setIcon(picture.isNull() ? QIcon() : QIcon(picture));
    button->setIconSize(picture.size());
}

// refresh lets the layout take the picture's size, which matters for controls designed with a
// zero-size rectangle.
void Form1::setPicture(QLabel* image, const QString& designPath) {
    const QPixmap picture(app().filePath(designPath));
    if (picture.isNull()) {
        image->clear();
    } else {
        image->setPixmap(picture);
    }
    layout_.refresh(image);
}

// ---------------------------------------------------------------- the board

void Form1::showBoardState(BoardState state) {
    boardState_ = state;
    const bool typing = state == BoardState::Typing;
    if (state == BoardState::AfterLoad) {
        syoukyo();
    } else if (typing) {
        syoukyo();
        showSelectedRow();
    } else {
        hyouji();
    }
    for (QPushButton* key : Command2) key->setVisible(typing);
    Shape1[10]->setVisible(typing);
    // While typing, the OK key comes with the first digit and stays.
    if (!typing) Command4->hide();

    const bool betweenTests = state == BoardState::AfterLoad || state == BoardState::GradedAllRight;
    Command6->setVisible(betweenTests);
    Command5->setVisible(betweenTests);
    Command7->setVisible(state == BoardState::Running);
}

void Form1::syoukyo() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        for (QWidget* control : std::initializer_list<QWidget*>{
                 Label1[slot], Label2[slot], Label3[slot], Label4[slot], Label12[slot],
                 Command1[slot], Shape1[slot], Image1[slot]}) {
            control->hide();
        }
    }
}

// Marks are hidden first. After a grading (graded == 1), the current answers are graded again, and
// each right row swaps its answer box for its mark.
void Form1::hyouji() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        for (QWidget* control :
             std::initializer_list<QWidget*>{Label1[slot], Label2[slot], Label3[slot], Label4[slot],
                                             Label12[slot], Command1[slot], Shape1[slot]}) {
            control->show();
        }
        Image1[slot]->hide();
    }
    if (vars_->graded != 1) return;
    const auto result =
        testscreen::gradeAnswers(vars_->problems.enteredAnswers, vars_->problems.correctAnswers);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!result.right[static_cast<std::size_t>(slot)]) continue;
        Command1[slot]->hide();
        Image1[slot]->show();
    }
}

void Form1::showSelectedRow() {
    const int slot = vars_->entry.selectedSlot;
    for (QWidget* control :
         std::initializer_list<QWidget*>{Label1[slot], Label2[slot], Label3[slot], Label4[slot],
                                         Command1[slot], Shape1[slot]}) {
        control->show();
    }
}

// fillDistinctProblems builds the board for app().state.patternNo from vars_->problems. Only the
// operands and operators reach the labels here.
void Form1::fillRows() {
    const problems::ShownBoard rows =
        problems::fillDistinctProblems(vars_->problems, app().state.patternNo);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const problems::ShownProblem& row = rows[static_cast<std::size_t>(slot)];
        Label1[slot]->setText(row.leftText);
        Label2[slot]->setText(row.operatorText);
        Label3[slot]->setText(row.rightText);
    }
}

// The start button: a new test on this screen.
void Form1::Command6Click() {
    // graded must be 0 before showBoardState(Running); otherwise hyouji would mark rows right from
    // the previous test.
    vars_->graded = 0;
    fillRows();
    showBoardState(BoardState::Running);
    Label7->hide();
    Image2->clear();
    layout_.refresh(Image2);
    setHintStage(2);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        Command1[slot]->setText(QString());
        Label12[slot]->setText(QString());
    }
    app().state.missCount = 0;
    // Every slot is reset to kNothingEntered, so a row left untouched reads as unanswered.
    vars_->problems.enteredAnswers.fill(problems::kNothingEntered);
    // Last, so that a first reading that already meets the limit grades a test that is ready.
    startClock();
}

// ---------------------------------------------------------------- answer entry

void Form1::Command1Click(int index) {
    // selectedSlot is set first because nyuhyou reads it. digitCount is reset after nyuhyou so the
    // next digit starts a fresh answer.
    vars_->entry.selectedSlot = static_cast<std::int16_t>(index);
    nyuhyou();
    vars_->entry.digitCount = 0;
    Label7->hide();
    Label8->hide();
    setHintStage(3);
}

void Form1::nyuhyou() {
    const int slot = vars_->entry.selectedSlot;
    // The stored answer stays until the first digit is typed.
    Command1[slot]->setText(QString());
    const TwipRect bar = layout_.designRect(Shape1[slot]);
    // placeKeypad stores keypadLeft and keypadTop from the row's bar, and nyuiti then reads them.
    vars_->entry.placeKeypad(bar.left, bar.top);
    nyuiti();
    showBoardState(BoardState::Typing);
}

// Each key sits at a fixed offset from the keypad's corner, so moving the corner moves the whole
// keypad.
void Form1::nyuiti() {
    const int left = vars_->entry.keypadLeft;
    const int top = vars_->entry.keypadTop;
    layout_.moveTo(Shape1[10], left, top);
    for (int digit = 0; digit < 10; ++digit) {
        const testscreen::KeyOffset offset =
            testscreen::kDigitKeyOffsets[static_cast<std::size_t>(digit)];
        layout_.moveTo(Command2[digit], left + offset.dx, top + offset.dy);
    }
    layout_.moveTo(Command4, left + testscreen::kOkKeyOffset.dx, top + testscreen::kOkKeyOffset.dy);
}

void Form1::Command2Click(int index) {
    const int slot = vars_->entry.selectedSlot;
    std::int16_t& answer = vars_->problems.enteredAnswers[static_cast<std::size_t>(slot)];
    // answer refers into enteredAnswers, so typeDigit changes the stored answer in place. The box
    // then shows that number.
    vars_->entry.typeDigit(index, answer);
    Command1[slot]->setText(QString::number(answer));
    Command4->show();
}

// Before the first grading, OK returns to Running. After it, OK regrades at once. Either way the
// help goes back to stage 2.
void Form1::Command4Click() {
    vars_->entry.digitCount = 0;
    Label7->hide();
    if (vars_->graded == 0) {
        showBoardState(BoardState::Running);
    } else {
        // Every correction after the first grading is graded at once.
        Command7Click();
    }
    setHintStage(2);
}

// ---------------------------------------------------------------- grading

void Form1::Command7Click() {
    // The clock stops first, so the time shown and stored is the time of this grading.
    stopClock();
    AppState& state = app().state;
    // The boxes' texts are copied into the answer texts, which is what the rows show once the
    // keypad closes.
    for (int slot = 0; slot < kSlotCount; ++slot) Label12[slot]->setText(Command1[slot]->text());
    const auto result =
        testscreen::gradeAnswers(vars_->problems.enteredAnswers, vars_->problems.correctAnswers);
    state.missCount = result.missCount;

    // Only the first grading counts: its score stays on the board while the pupil corrects.
    const bool firstGrading = vars_->graded == 0;
    if (firstGrading) setPicture(Image2, testscreen::scorePicturePath(state.missCount));
    if (state.missCount == 0) setPicture(Command6, kAgainPicture);
    // graded is set before showBoardState, so hyouji puts marks on the right rows. When every
    // answer is right, the start button shows the "again" picture.
    vars_->graded = 1;
    showBoardState(state.missCount == 0 ? BoardState::GradedAllRight : BoardState::GradedSomeWrong);
    if (firstGrading) {
        // Form1 is only hidden, not closed, so the board and its variables are still there when
        // the pupil comes back.
        app().screens.show(ScreenId::Form3);
        app().screens.hide(ScreenId::Form1);
    }
}

// ---------------------------------------------------------------- the clock

void Form1::startClock() {
    const QTime now = vars_->timeOfDay->now();
    vars_->clock.start(now);
    tickAt(now);
}

void Form1::Timer1Timer() { tickAt(vars_->timeOfDay->now()); }

void Form1::tickAt(const QTime& now) {
    const testscreen::ClockReading reading = vars_->clock.read(now);
    showReading(reading);
    // Reaching the limit grades the test and does not restart the timer.
    if (testscreen::limitReached(reading, app().state.testMinutes)) {
        // An answer being typed ends as OK would end it, so that the pupil comes back from the
        // result screen to the whole graded board; the digits typed so far count.
        if (boardState_ == BoardState::Typing) Command4Click();
        Command7Click();
        return;
    }
    // Nothing can change before the next whole second, so the program sleeps until then.
    Timer1->start(testscreen::TestClock::msUntilNextSecond(now));
}

void Form1::stopClock() {
    // The timer is inactive after the limit was reached or after an earlier grading. Regrading
    // then keeps the time from the first grading.
    if (!Timer1->isActive()) return;
    Timer1->stop();
    // The time handed on is the time of the grading, even if the last tick is a moment old.
    showReading(vars_->clock.read(vars_->timeOfDay->now()));
}

void Form1::showReading(const testscreen::ClockReading& reading) {
    Label5->setText(reading.shownTime);
    // The elapsed time is written into app().state on every reading, not only at grading.
    app().state.elapsedMin = reading.elapsedMin;
    app().state.elapsedSec = reading.elapsedSec;
}

// ---------------------------------------------------------------- help texts

void Form1::Command3Click() {
    // The button toggles the help. Hiding it also hides the help line.
    if (!vars_->hintShown) {
        hinto1();
        vars_->hintShown = true;
    } else {
        Label7->hide();
        Label8->hide();
        vars_->hintShown = false;
    }
}

void Form1::setHintStage(int stage) {
    vars_->hintStage = static_cast<std::int16_t>(stage);
    // A help that is showing is rewritten for the new stage at once; a hidden help stays hidden.
    if (vars_->hintShown) hinto1();
}

void Form1::hinto1() {
    Label7->setText(
        testscreen::readHelpText(app().filePath(testscreen::helpFilePath(vars_->hintStage))));
    // The placement depends on the stage and the selected row, so the help can sit beside the row
    // being answered.
    const testscreen::HintPlacement placement =
        testscreen::hintPlacement(vars_->hintStage, vars_->entry.selectedSlot);
    layout_.place(Label7, placement.helpText);
    if (placement.withHelpLine) {
        layout_.place(Label8, testscreen::kHelpLineRect);
        Label8->setText(testscreen::helpLineText());
        Label8->show();
    }
    Label7->show();
}

// ---------------------------------------------------------------- colours and leaving

void Form1::Command8Click(int index) {
    // A background swatch recolours the screen. Any other button applies its ramp, shade k, to
    // line k of the first two columns (slots k and 5+k), and gives ramp[4] to both panels.
    if (testscreen::setsBackground(index)) {
        layout::setBackground(this, colourOf(testscreen::swatchOf(index)));
        return;
    }
    const testscreen::Ramp ramp = testscreen::rampOf(index);
    for (int k = 0; k < testscreen::kRampSteps; ++k) {
        const QColor shade = colourOf(ramp[static_cast<std::size_t>(k)]);
        Shape1[k]->setFillColor(shade);
        Shape1[kLinesPerColumn + k]->setFillColor(shade);
    }
    Shape1[10]->setFillColor(colourOf(ramp[4]));
    Shape1[11]->setFillColor(colourOf(ramp[4]));
}

void Form1::Command5Click() {
    // The menu is shown before this screen is closed.
    app().screens.show(ScreenId::Form2);
    app().screens.close(ScreenId::Form1);
}

void Form1::closedFromFrame() {
    // A test is left only once it is finished and corrected, as on the screen itself.
    if (!Command5->isHidden()) Command5Click();
}

// ---------------------------------------------------------------- factory

ScreenRegistry::Factory form1Factory(AppContext& app) {
    // Each factory made here shares one new set of variables among every Form1 it creates.
    return form1Factory(app, std::make_shared<testscreen::TestScreenVariables>());
}

ScreenRegistry::Factory form1Factory(AppContext& app,
                                     std::shared_ptr<testscreen::TestScreenVariables> variables) {
    // app is captured by reference, so the AppContext must outlive the factory. The variables are
    // held by a shared pointer.
    return [&app, variables] { return std::make_unique<Form1>(app, variables); };
}
