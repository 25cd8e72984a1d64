// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/quiz/QuizScreen.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "domain/AccessibleNames.h"
#include "domain/ColourThemes.h"
#include "fonts/ButtonColours.h"
#include "fonts/Fonts.h"
#include "screens/quiz/HintText.h"
#include "storage/ProgramFiles.h"
#include "ui/ArrowKeys.h"
#include "ui/Controls.h"
#include "ui/Pictures.h"
#include "ui/ScreenReader.h"

namespace screens {

using domain::BoardState;
using fonts::TwipRect;
using storage::Picture;

namespace {

const QString kCaption = QStringLiteral("ポラッタ計算　小学２年生　　　計算テスト");
// The design client area in twips; every rect below is given in the same units and the layout
// scales them together.
constexpr int kClientWidth = 12195;
constexpr int kClientHeight = 8835;

const QColor kRowTextColour(192, 192, 192);
const QColor kHelpColour(192, 255, 192);
using fonts::kGradeButtonColour;
using fonts::kStartButtonColour;

// Resolved once; showPictures and applyLayout compare the start button's wanted picture with these
// names to decide whether to load it again.
const QString kStartPicture = storage::pictureName(Picture::Start);
const QString kAgainPicture = storage::pictureName(Picture::Again);
const QString kGradePicture = storage::pictureName(Picture::Grade);
const QString kOkPicture = storage::pictureName(Picture::KeypadOk);
const QString kMarkPicture = storage::pictureName(Picture::Mark);
const QString kLargeMarkPicture = storage::pictureName(Picture::LargeMark);

// Converts a domain colour into a QColor for the ui helpers.
QColor colourOf(domain::Rgb rgb) { return {rgb.red, rgb.green, rgb.blue}; }

// Slot i lies in column i / 5 and on line i % 5 of its column.
constexpr int kLinesPerColumn = 5;
constexpr int kColumnStep = 5520;
constexpr int kLineStep = 1080;
constexpr int kLastLine = 4;

// A control of the rows, as laid out for slot 0. Some controls of the bottom line are 3 twips
// smaller than those above: the screen keeps the sizes it was laid out with, pixel for pixel.
struct RowControl {
    // The rect for slot 0; inSlot shifts it to the other slots.
    TwipRect rect;
    int lastLineWidth;
    int lastLineHeight;
};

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

QString indexedName(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

}  // namespace

// The session must be set: nameForScreenReader, called below, already reads its rows. The build
// steps only create and place controls; stackControls then fixes the drawing order, and
// orderForKeyboard the Tab chain over the created controls.
QuizScreen::QuizScreen(const storage::ProgramFiles& files, const domain::QuizChoice& choice,
                       std::shared_ptr<domain::QuizSession> session)
    : files_(files), choice_(choice), session_(std::move(session)) {
    setWindowTitle(kCaption);
    setFont(fonts::designFont(kDefaultPoints, false));
    ui::setBackground(this, colourOf(domain::swatchOf(domain::kDesignedBackgroundButton)));
    layout_.setClientArea(this, kClientWidth, kClientHeight);
    buildRows();
    buildKeypad();
    buildClockAndButtons();
    buildColourButtons();
    buildHelpAndTitle();
    stackControls();
    orderForKeyboard();
    nameForScreenReader();

    // Single-shot, so each timeout runs exactly one clockTick, which arms the timer again through
    // scheduleTick as long as the clock runs.
    clockTimer = new QTimer(this);
    clockTimer->setObjectName(QStringLiteral("clockTimer"));
    clockTimer->setSingleShot(true);
    clockTimer->setTimerType(Qt::PreciseTimer);
    connect(clockTimer, &QTimer::timeout, this, &QuizScreen::clockTick);
}

// ---------------------------------------------------------------- building the controls

void QuizScreen::buildRows() {
    // Rows take their shade from their line (slot % 5), so line k has the same shade in both
    // columns; colourClicked keeps that pairing when the ramp changes.
    const domain::Ramp shades = domain::rampOf(domain::kDesignedRampButton);
    auto rowLabel = [this](const char* name, int slot, const QString& text,
                           const RowControl& control, double points) {
        auto* label = new QLabel(text, this);
        label->setObjectName(indexedName(name, slot));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        ui::makeTransparent(label);
        ui::setForeground(label, kRowTextColour);
        layout_.add(label, inSlot(control, slot), points);
        return label;
    };
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const auto shade = colourOf(shades[static_cast<std::size_t>(slot % kLinesPerColumn)]);
        boardShapes[slot] = new ui::ShapeBox(this, ui::ShapeBox::Corners::Rounded, shade);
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

        // The answer box is the row's one focusable control; its caption shows the digits typed so
        // far.
        auto* box = new QPushButton(this);
        box->setObjectName(indexedName("answerBoxes", slot));
        ui::setBackground(box, ui::buttonFace());
        layout_.add(box, inSlot(kAnswerBox, slot), kOperandPoints);
        connect(box, &QPushButton::clicked, this, [this, slot] { answerBoxClicked(slot); });
        // Lets eventFilter move focus between boxes with the arrow keys.
        box->installEventFilter(this);
        answerBoxes[slot] = box;

        // The right mark shares the answer box's corner; showRows shows one or the other.
        auto* mark = new QLabel(this);
        mark->setObjectName(indexedName("rightMarks", slot));
        ui::makeTransparent(mark);
        layout_.add(mark, inSlot(kMark, slot));
        rightMarks[slot] = mark;
    }
}

void QuizScreen::buildKeypad() {
    // Placed beside the chosen row whenever the keypad opens.
    const QColor panelShade = colourOf(domain::rampOf(domain::kDesignedRampButton)[4]);
    // The keypad panel; every keypad control is built at 0,0 and hidden, and showKeypad moves the
    // set beside the chosen row before showing it.
    boardShapes[10] = new ui::ShapeBox(this, ui::ShapeBox::Corners::Rounded, panelShade);
    boardShapes[10]->setObjectName(indexedName("boardShapes", 10));
    layout_.add(boardShapes[10], {0, 0, 5292, 2292});
    boardShapes[10]->hide();
    for (int digit = 0; digit < 10; ++digit) {
        auto* key = new QPushButton(this);
        key->setObjectName(indexedName("digitKeys", digit));
        ui::setBackground(key, ui::buttonFace());
        // Each digit key's place is the panel's corner plus its entry in kDigitKeyOffsets.
        layout_.add(key, {0, 0, 612, 612}, 28.5, true);
        connect(key, &QPushButton::clicked, this, [this, digit] { digitKeyClicked(digit); });
        key->hide();
        digitKeys[digit] = key;
    }
    keypadOkKey = new QPushButton(this);
    keypadOkKey->setObjectName(QStringLiteral("keypadOkKey"));
    ui::setBackground(keypadOkKey, ui::buttonFace());
    layout_.add(keypadOkKey, {0, 0, 1452, 612}, 19.5, true);
    connect(keypadOkKey, &QPushButton::clicked, this, [this] { okKeyClicked(); });
    keypadOkKey->hide();
}

void QuizScreen::buildClockAndButtons() {
    scorePicture = new QLabel(this);
    scorePicture->setObjectName(QStringLiteral("scorePicture"));
    ui::makeTransparent(scorePicture);
    // A zero size: the label takes the size of the score picture set on it.
    layout_.add(scorePicture, {1560, 6240, 0, 0});

    clockPanel = new ui::ShapeBox(this, ui::ShapeBox::Corners::Rounded, QColor(224, 224, 224));
    clockPanel->setObjectName(QStringLiteral("clockPanel"));
    clockPanel->setBorderColor(QColor(0, 255, 255));
    clockPanel->setHatchColor(QColor(192, 192, 255));
    layout_.add(clockPanel, {2400, 8160, 3015, 615});

    auto clockLabel = [this](const char* name, const QString& text, TwipRect rect) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        ui::makeTransparent(label);
        layout_.add(label, rect, 18, true);
        return label;
    };
    timeCaption = clockLabel("timeCaption", QStringLiteral("タイム"), {2520, 8280, 1212, 372});
    elapsedTimeLabel = clockLabel("elapsedTimeLabel", QString(), {3720, 8280, 1455, 375});

    const QColor panelShade = colourOf(domain::rampOf(domain::kDesignedRampButton)[4]);
    // The panel behind the four action buttons: they all lie within its 5640 to 10932 by 6480 to
    // 8772 twips.
    boardShapes[11] = new ui::ShapeBox(this, ui::ShapeBox::Corners::Rounded, panelShade);
    boardShapes[11]->setObjectName(indexedName("boardShapes", 11));
    layout_.add(boardShapes[11], {5640, 6480, 5292, 2292});

    auto button = [this](const char* name, const QString& text, TwipRect rect, double points,
                         const QColor& colour) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        ui::setBackground(b, colour);
        layout_.add(b, rect, points, true);
        return b;
    };
    // No text; the button shows a picture set in applyLayout, and its screen reader name comes
    // from that picture's caption. Hidden until a test runs (showButtons).
    gradeButton =
        button("gradeButton", QString(), {6240, 6720, 1572, 615}, 13.5, kGradeButtonColour);
    gradeButton->hide();
    startButton =
        button("startButton", QString(), {6240, 7920, 1572, 615}, 13.5, kStartButtonColour);
    helpButton = button("helpButton", QStringLiteral("使い方の説明"), {9120, 6720, 1572, 615}, 10.5,
                        ui::buttonFace());
    menuButton = button("menuButton", QStringLiteral("メニューへ"), {9120, 7920, 1572, 615}, 12,
                        ui::buttonFace());
    connect(gradeButton, &QPushButton::clicked, this, [this] { gradeClicked(); });
    connect(startButton, &QPushButton::clicked, this, [this] { startClicked(); });
    connect(helpButton, &QPushButton::clicked, this, [this] { helpClicked(); });
    connect(menuButton, &QPushButton::clicked, this, [this] { emit menuRequested(); });
}

void QuizScreen::buildColourButtons() {
    // setsBackground splits the buttons into two columns, and the index modulo
    // kBackgroundButtonCount gives the line; the first line is at top 4560, each next one 600
    // twips lower.
    for (int index = 0; index < domain::kColourButtonCount; ++index) {
        const bool leftColumn = domain::setsBackground(index);
        const int line = index % domain::kBackgroundButtonCount;
        auto* b = new QPushButton(this);
        b->setObjectName(indexedName("colourButtons", index));
        ui::setBackground(b, colourOf(domain::swatchOf(index)));
        layout_.add(b, {leftColumn ? 11400 : 11760, 4560 + 600 * line, 252, 492}, kDefaultPoints);
        connect(b, &QPushButton::clicked, this, [this, index] { colourClicked(index); });
        colourButtons[index] = b;
    }
}

void QuizScreen::buildHelpAndTitle() {
    auto helpLabel = [this](const char* name, TwipRect rect) {
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setTextFormat(Qt::PlainText);  // a help file's line is shown as written
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        ui::setBackground(label, kHelpColour);
        layout_.add(label, rect, kDefaultPoints);
        label->hide();
        return label;
    };
    // Built small and hidden; showHelp moves and sizes it for the current stage.
    helpText = helpLabel("helpText", {11160, 240, 732, 492});
    helpLine = helpLabel("helpLine", {11160, 960, 732, 492});

    auto titleLayer = [this](const char* name, const QColor& colour, int left, int top) {
        auto* title = new QLabel(QStringLiteral("ポラッタ算数"), this);
        title->setObjectName(QLatin1String(name));
        title->setAlignment(Qt::AlignRight | Qt::AlignTop);
        ui::makeTransparent(title);
        ui::setForeground(title, colour);
        layout_.add(title, {left, top, 7995, 495}, 24);
        return title;
    };
    // The three layers are offset 15 twips apart: white at 2880,120, green face at 2895,135 and
    // black at 2910,165, so the face shows an edge of each.
    titleHighlight = titleLayer("titleHighlight", QColor(255, 255, 255), 2880, 120);
    titleShadow = titleLayer("titleShadow", QColor(0, 0, 0), 2910, 165);
    titleFace = titleLayer("titleFace", QColor(0, 128, 0), 2895, 135);
}

// Each raise puts a control on top of all its siblings, so raising in this order leaves the last
// one raised frontmost.
void QuizScreen::stackControls() {
    // Back to front. The title's white and black layers lie at the very back and its green face
    // in front of the rows; a mark covers the answer text of its row; buttons cover everything.
    std::vector<QWidget*> backToFront = {clockPanel, titleShadow, titleHighlight};
    for (int slot = 0; slot < kSlotCount; ++slot) backToFront.push_back(boardShapes[slot]);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        backToFront.insert(backToFront.end(), {leftOperandLabels[slot], operatorLabels[slot],
                                               rightOperandLabels[slot], equalsLabels[slot]});
    }
    backToFront.insert(backToFront.end(), {boardShapes[10], boardShapes[11], elapsedTimeLabel,
                                           timeCaption, helpText, helpLine, titleFace});
    backToFront.insert(backToFront.end(), gradedAnswerLabels.begin(), gradedAnswerLabels.end());
    backToFront.insert(backToFront.end(), rightMarks.begin(), rightMarks.end());
    backToFront.push_back(scorePicture);
    for (QWidget* control : backToFront) control->raise();
    // Buttons are raised last so that none of the labels or shapes above can hide a button or
    // catch its clicks.
    for (QPushButton* button : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        button->raise();
    }
}

// Each setTabOrder links one control to the next, so the list's order is the Tab order.
void QuizScreen::orderForKeyboard() {
    // Only the controls shown take part; a key of the keypad never stands between two boxes,
    // since while it is shown only the chosen box is.
    QList<QWidget*> order(answerBoxes.begin(), answerBoxes.end());
    order << gradeButton << startButton;
    order.append(QList<QWidget*>(digitKeys.begin(), digitKeys.end()));
    order << keypadOkKey;
    order.append(QList<QWidget*>(colourButtons.begin(), colourButtons.end()));
    order << helpButton << menuButton;
    for (qsizetype k = 1; k < order.size(); ++k) setTabOrder(order[k - 1], order[k]);
}

// ---------------------------------------------------------------- Load and pictures

void QuizScreen::load() {
    // A freshly opened screen starts without a test; one left unfinished is dropped.
    session_->load();
    // Clearing both the picture and the remembered name keeps them in step; showPictures only
    // redraws when the wanted score differs from shownScorePicture_.
    shownScorePicture_.reset();
    layout_.setPicture(scorePicture, QPixmap());
    // Pictures and the layout factor are set before showSession, so the first showing already has
    // its final sizes.
    applyLayout();
    showSession();
    focusStop(session_->nextStop());
}

// Loads every picture afresh and records the start picture, so that showPictures does not load it
// again while it stays the same.
void QuizScreen::applyLayout() {
    for (int digit = 0; digit < 10; ++digit) {
        setPicture(digitKeys[digit], storage::digitKeyPictureName(digit));
        setPicture(rightMarks[digit], kMarkPicture);
    }
    setPicture(keypadOkKey, kOkPicture);
    setPicture(startButton, kStartPicture);
    shownStartPicture_ = kStartPicture;
    setPicture(gradeButton, kGradePicture);
    // For any layout but Large the pictures above are final and no factor is set here.
    if (choice_.layout != domain::LayoutSize::Large) return;
    // The larger layout has a larger mark; every other picture keeps its size.
    for (QLabel* mark : rightMarks) setPicture(mark, kLargeMarkPicture);
    layout_.setFactor(fonts::layoutFactor(choice_.layout));
}

// A missing, unreadable or oversized picture leaves the control without one; the screen goes on.
void QuizScreen::setPicture(QPushButton* button, const QString& pictureName) {
    // The picture's path comes from the program files, and the layout sizes the button from the
    // picture.
    layout_.setPicture(button, ui::loadPicture(files_.path(storage::picturePath(pictureName))));
}

void QuizScreen::setPicture(QLabel* image, const QString& pictureName) {
    const QPixmap picture = ui::loadPicture(files_.path(storage::picturePath(pictureName)));
    layout_.setPicture(image, picture);
    // A picture says what it shows by its name ("90点"); marks are named again by their row.
    image->setAccessibleName(picture.isNull() ? QString() : domain::pictureCaption(pictureName));
}

// ---------------------------------------------------------------- showing the session

void QuizScreen::showSession() {
    // Shows the rows, the keypad, the buttons, the help and the pictures, then the clock text, the
    // names and the focus.
    showRows();
    showKeypad();
    showButtons();
    showHelp();
    showPictures();
    elapsedTimeLabel->setText(session_->clockReading().shownTime);
    // Stops a pending tick once the session no longer runs its clock, such as after grading.
    if (!session_->clockRunning()) clockTimer->stop();
    nameBoardForScreenReader();
    // Last, after every visibility above is final, so the focus check sees what is shown.
    keepFocusOnAShownControl();
}

void QuizScreen::showRows() {
    // Every row's texts are refreshed in each state; only their visibility differs.
    const BoardState state = session_->boardState();
    const bool typing = state == BoardState::Typing;
    // The board is marked in either graded state.
    const bool marked = state == BoardState::GradedSomeWrong || state == BoardState::GradedAllRight;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const domain::SessionRow& row = session_->row(slot);
        leftOperandLabels[slot]->setText(row.problem.leftText);
        operatorLabels[slot]->setText(row.problem.operatorText);
        rightOperandLabels[slot]->setText(row.problem.rightText);
        answerBoxes[slot]->setText(row.boxText);
        gradedAnswerLabels[slot]->setText(row.gradedText);

        // While typing, only the chosen row stays on the board.
        const bool shown =
            state != BoardState::AfterLoad && (!typing || slot == session_->selectedSlot());
        const bool rightMark = marked && row.mark == domain::Mark::Right;
        for (QWidget* control : std::initializer_list<QWidget*>{
                 boardShapes[slot], leftOperandLabels[slot], operatorLabels[slot],
                 rightOperandLabels[slot], equalsLabels[slot]}) {
            control->setVisible(shown);
        }
        // The graded answer is hidden while typing, so only the box beside the keypad shows the
        // digits.
        gradedAnswerLabels[slot]->setVisible(shown && !typing);
        // A row marked right shows its mark in place of the box; rows still to correct keep their
        // box.
        answerBoxes[slot]->setVisible(shown && !rightMark);
        rightMarks[slot]->setVisible(shown && rightMark);
    }
}

void QuizScreen::showKeypad() {
    const bool typing = session_->boardState() == BoardState::Typing;
    if (typing) {
        // Beside the chosen row, where it leaves the row in sight.
        const TwipRect bar = layout_.designRect(boardShapes[session_->selectedSlot()]);
        const domain::KeypadCorner corner =
            domain::keypadCornerBeside(session_->selectedSlot(), bar.left, bar.top);
        layout_.moveTo(boardShapes[10], corner.left, corner.top);
        for (int digit = 0; digit < 10; ++digit) {
            const domain::KeyOffset offset =
                domain::kDigitKeyOffsets[static_cast<std::size_t>(digit)];
            layout_.moveTo(digitKeys[digit], corner.left + offset.dx, corner.top + offset.dy);
        }
        layout_.moveTo(keypadOkKey, corner.left + domain::kOkKeyOffset.dx,
                       corner.top + domain::kOkKeyOffset.dy);
    }
    // The digit keys and their panel show only while typing.
    for (QPushButton* key : digitKeys) key->setVisible(typing);
    boardShapes[10]->setVisible(typing);
    // The OK key follows okOffered rather than the typing state, so it can stay hidden while the
    // keypad shows.
    keypadOkKey->setVisible(session_->okOffered());
}

void QuizScreen::showButtons() {
    // Starting a new test and leaving for the menu are both offered only between tests.
    startButton->setVisible(session_->betweenQuizzes());
    menuButton->setVisible(session_->betweenQuizzes());
    gradeButton->setVisible(session_->boardState() == BoardState::Running);
}

void QuizScreen::showHelp() {
    // With help off, both help controls hide and nothing is read.
    if (!session_->helpShown()) {
        helpText->hide();
        helpLine->hide();
        return;
    }
    const domain::HintStage stage = session_->hintStage();
    // The file is read again on every showSession while help is on, so the text follows the stage
    // the session is in.
    helpText->setText(screens::readHelpText(files_.path(screens::helpFilePath(stage))));
    const screens::HintPlacement placement =
        screens::hintPlacement(stage, session_->selectedSlot());
    layout_.place(helpText, placement.helpText);
    helpText->show();
    // Only a stage whose placement asks for it moves and fills the help line; otherwise the line
    // hides.
    if (placement.withHelpLine) {
        layout_.place(helpLine, screens::kHelpLineRect);
        helpLine->setText(screens::helpLineText());
    }
    helpLine->setVisible(placement.withHelpLine);
}

void QuizScreen::showPictures() {
    // The first grading's score stays on the board while the pupil corrects.
    const std::optional<domain::QuizResult>& first = session_->firstResult();
    // No first result means no score picture.
    const std::optional<QString> score =
        first ? std::optional<QString>(storage::scorePictureName(first->score())) : std::nullopt;
    // showSession runs on every tick, so the score picture is loaded only when the wanted name
    // changes.
    if (score != shownScorePicture_) {
        if (score) {
            setPicture(scorePicture, *score);
        } else {
            layout_.setPicture(scorePicture, QPixmap());
        }
        shownScorePicture_ = score;
    }
    // A board graded all right offers the again picture on the start button, any other state the
    // start picture.
    const QString start =
        session_->boardState() == BoardState::GradedAllRight ? kAgainPicture : kStartPicture;
    if (start != shownStartPicture_) {
        setPicture(startButton, start);
        shownStartPicture_ = start;
    }
}

// ---------------------------------------------------------------- the pupil's actions

void QuizScreen::startClicked() {
    // With no time chosen, the session is started with 0 minutes.
    session_->start(choice_.patternNo, choice_.quizMinutes.value_or(0));
    showSession();
    // Arms the clock as soon as the test starts, without waiting for a first tick.
    scheduleTick();
    focusStop(session_->nextStop());
}

void QuizScreen::answerBoxClicked(int index) {
    // The session decides what the choice does; the board then shows the keypad beside the chosen
    // row.
    session_->chooseBox(index);
    showSession();
    // The box keeps the focus beside the keypad, where the digits typed show.
    focusStop(session_->nextStop());
}

void QuizScreen::digitTyped(int digit) {
    // Passes the focused box's slot, or no slot when the focus is not on a box, so the session can
    // tell which box the key is meant for.
    session_->typeKey(digit, focusedSlot());
    showSession();
    focusStop(session_->nextStop());
}

void QuizScreen::digitKeyClicked(int index) {
    // Unlike a typed digit, a click on a key is not followed by a focus move.
    session_->typeDigit(index);
    showSession();
}

void QuizScreen::okKeyClicked() {
    // Read before confirm, so that the search for the next box starts after the confirmed row.
    const int confirmedSlot = session_->selectedSlot();
    session_->confirm();
    showSession();
    // On to the next box that waits for an answer, so that a test by keyboard is only digits and
    // Enter; the grade button once every box is filled.
    focusStop(session_->nextStop(confirmedSlot + 1));
}

void QuizScreen::gradeClicked() {
    // A result is returned only when this grading gives a first result; announce emits nothing
    // otherwise.
    const std::optional<domain::QuizResult> first = session_->grade();
    showSession();
    // The pupil comes back from the result screen to the first answer to correct.
    focusStop(session_->nextStop());
    // Emitted after the focus is set, so the screen is ready when the result screen hands control
    // back.
    announce(first);
}

void QuizScreen::helpClicked() {
    session_->toggleHelp();
    showSession();
}

void QuizScreen::announce(const std::optional<domain::QuizResult>& firstResult) {
    // Carries only the first result; later gradings of a corrected board stay silent.
    if (firstResult) emit graded(*firstResult);
}

// ---------------------------------------------------------------- the clock

void QuizScreen::clockTick() {
    // A tick can end the test and give a first result, which is then handled as a grade click is:
    // focus moves and graded is emitted.
    const std::optional<domain::QuizResult> first = session_->tick();
    showSession();
    // Armed again before the result is announced, so a running clock never misses its next tick.
    scheduleTick();
    if (first) focusStop(session_->nextStop());
    announce(first);
}

void QuizScreen::scheduleTick() {
    // msUntilNextTick sets the single-shot timer to fire at the next whole second.
    if (session_->clockRunning()) {
        // Nothing shown can change before the next whole second, so the program sleeps until then.
        clockTimer->start(session_->msUntilNextTick());
    } else {
        clockTimer->stop();
    }
}

// ---------------------------------------------------------------- colours and leaving

void QuizScreen::colourClicked(int index) {
    // A background button repaints only the window.
    if (domain::setsBackground(index)) {
        ui::setBackground(this, colourOf(domain::swatchOf(index)));
        return;
    }
    const domain::Ramp ramp = domain::rampOf(index);
    // Ramp step k paints line k of both columns: shapes k and 5 + k.
    for (int k = 0; k < domain::kRampSteps; ++k) {
        const QColor shade = colourOf(ramp[static_cast<std::size_t>(k)]);
        boardShapes[k]->setFillColor(shade);
        boardShapes[kLinesPerColumn + k]->setFillColor(shade);
    }
    // Both panels take the ramp's last shade, as the constructor gave them from the designed ramp.
    boardShapes[10]->setFillColor(colourOf(ramp[4]));
    boardShapes[11]->setFillColor(colourOf(ramp[4]));
}

// While a test runs or waits for correction, closing from the frame emits nothing.
void QuizScreen::closedFromFrame() {
    // A test is left only once it is finished and corrected, as on the screen itself.
    if (session_->betweenQuizzes()) emit menuRequested();
}

// ---------------------------------------------------------------- keyboard and screen readers

void QuizScreen::keyPressEvent(QKeyEvent* event) {
    // Digits are handled wherever the focus is; digitTyped passes the focused slot, if any, to the
    // session.
    const int key = event->key();
    const bool typing = session_->boardState() == BoardState::Typing;
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        digitTyped(key - Qt::Key_0);
        return;
    }
    // While typing, Backspace sends the selected slot through answerBoxClicked, the same path a
    // click on that box takes.
    if (key == Qt::Key_Backspace && typing) {
        answerBoxClicked(session_->selectedSlot());
        return;
    }
    // While typing, Enter only confirms, and does nothing when OK is not offered; it never reaches
    // the focused button.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (typing) {
            if (session_->okOffered()) okKeyClicked();
            return;
        }
        // Enter presses the focused button as Space does: after the last answer it grades.
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        // A hidden button keeps no claim on Enter; the key then goes to the base handling.
        if (focused != nullptr && focused->isVisible()) {
            focused->click();
            return;
        }
    }
    // Any other key gets the base window's handling.
    ui::ScreenWindow::keyPressEvent(event);
}

bool QuizScreen::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are filtered; every other event passes on.
    if (event->type() != QEvent::KeyPress) return ui::ScreenWindow::eventFilter(watched, event);
    const auto* box = std::find(answerBoxes.begin(), answerBoxes.end(), watched);
    // Key presses on any control but an answer box pass on unfiltered.
    if (box == answerBoxes.end()) return ui::ScreenWindow::eventFilter(watched, event);
    const std::optional<domain::Arrow> arrow = ui::arrowOf(*static_cast<QKeyEvent*>(event));
    // Keys that are not arrows pass on, so Space and Enter still reach the box.
    if (!arrow) return ui::ScreenWindow::eventFilter(watched, event);
    const int slot = static_cast<int>(box - answerBoxes.begin());
    // The session picks the box in the arrow's direction from this slot.
    focusStop({domain::KeyboardStop::Place::AnswerBox, session_->boxToward(slot, *arrow)});
    // Consumed, so the arrow does not also move the focus in Qt's own way.
    return true;
}

// The slot of the focused answer box, or none when the focus is elsewhere or nowhere.
std::optional<int> QuizScreen::focusedSlot() const {
    const auto* box = std::find(answerBoxes.begin(), answerBoxes.end(), focusWidget());
    if (box == answerBoxes.end()) return std::nullopt;
    return static_cast<int>(box - answerBoxes.begin());
}

void QuizScreen::focusStop(const domain::KeyboardStop& stop) {
    using Place = domain::KeyboardStop::Place;
    QWidget* control = nullptr;
    switch (stop.place) {
        case Place::AnswerBox:
            // at() throws std::out_of_range for a slot outside the boxes.
            control = answerBoxes.at(static_cast<std::size_t>(stop.slot));
            break;
        case Place::GradeButton:
            control = gradeButton;
            break;
        case Place::StartButton:
            control = startButton;
            break;
    }
    // isVisibleTo checks against this window, so a stop can be focused in load before the window
    // itself is shown; a hidden control is left without focus.
    if (control != nullptr && control->isVisibleTo(this)) control->setFocus(Qt::OtherFocusReason);
}

void QuizScreen::keepFocusOnAShownControl() {
    const QWidget* focused = focusWidget();
    // When showSession has hidden the focused control, or nothing has focus, the session's next
    // stop takes it.
    if (focused == nullptr || !focused->isVisibleTo(this)) focusStop(session_->nextStop());
}

// Fixed names and descriptions; the ones that change with the board are set in
// nameBoardForScreenReader.
void QuizScreen::nameForScreenReader() {
    for (int digit = 0; digit < 10; ++digit) {
        digitKeys[digit]->setAccessibleName(domain::digitKeyName(digit));
    }
    keypadOkKey->setAccessibleName(domain::kKeypadOkName);
    keypadOkKey->setAccessibleDescription(domain::kKeypadOkDescription);
    gradeButton->setAccessibleName(domain::pictureCaption(kGradePicture));
    gradeButton->setAccessibleDescription(domain::kGradeDescription);
    startButton->setAccessibleDescription(domain::kStartDescription);
    helpButton->setAccessibleDescription(domain::kHelpDescription);
    menuButton->setAccessibleDescription(domain::kToMenuDescription);
    for (int index = 0; index < domain::kColourButtonCount; ++index) {
        colourButtons[index]->setAccessibleName(domain::colourButtonName(index));
        colourButtons[index]->setAccessibleDescription(domain::colourButtonDescription(index));
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        answerBoxes[slot]->setAccessibleDescription(domain::kAnswerBoxDescription);
        // The answer box (or the mark that takes its place) reads the whole row.
        for (QWidget* part : std::initializer_list<QWidget*>{
                 leftOperandLabels[slot], operatorLabels[slot], rightOperandLabels[slot],
                 equalsLabels[slot], gradedAnswerLabels[slot]}) {
            // The row's texts are left out of the reading, since the box or mark already reads
            // them.
            ui::screenreader::hide(part);
        }
    }
    // The title is read once, from its face; the other two layers only draw its edge.
    ui::screenreader::hide(titleHighlight);
    ui::screenreader::hide(titleShadow);
    // Gives the rows names before the first showSession.
    nameBoardForScreenReader();
}

// Called from every showSession, since the texts and the start picture change as the test goes on.
void QuizScreen::nameBoardForScreenReader() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const domain::SessionRow& row = session_->row(slot);
        const domain::ShownProblem& shown = row.problem;
        answerBoxes[slot]->setAccessibleName(domain::answerBoxName(
            shown.leftText, shown.operatorText, shown.rightText, row.boxText));
        // The mark is named with the graded answer, which it shows in place of the box.
        rightMarks[slot]->setAccessibleName(domain::rightMarkName(
            shown.leftText, shown.operatorText, shown.rightText, row.gradedText));
    }
    startButton->setAccessibleName(domain::pictureCaption(
        session_->boardState() == BoardState::GradedAllRight ? kAgainPicture : kStartPicture));
    // The score picture is cleared with layout_.setPicture in load and showPictures, which leaves
    // its old name; this clears the name too.
    if (scorePicture->pixmap().isNull()) scorePicture->setAccessibleName(QString());
}

}  // namespace screens
