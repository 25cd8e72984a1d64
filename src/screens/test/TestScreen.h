// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <array>
#include <memory>

#include "domain/BoardState.h"
#include "domain/TestChoice.h"
#include "domain/TestClock.h"
#include "domain/TestResult.h"
#include "domain/TestScreenVariables.h"
#include "ui/DesignLayout.h"
#include "ui/ScreenWindow.h"

class QKeyEvent;
class QLabel;
class QPushButton;
class QTimer;
class ProgramFiles;

namespace layout {
class ShapeBox;
}

// The test screen: ten problems on a board, an answer box for each, the keypad that types into
// them, the clock, grading with the marks and the score, the help texts and the colour buttons.
// Its own variables live in a TestScreenVariables that outlasts the window. It announces the first
// grading of a test and the pupil's wish to go back to the menu; where they lead is not its
// concern.
class TestScreen : public ScreenWindow {
    Q_OBJECT

  public:
    TestScreen(const ProgramFiles& files, const domain::TestChoice& choice,
               std::shared_ptr<testscreen::TestScreenVariables> variables);

    void load() override;

    testscreen::BoardState boardState() const { return boardState_; }
    // The clock's latest reading, and the wrong answers at the latest grading.
    const testscreen::ClockReading& clockReading() const { return lastReading_; }
    int latestMisses() const { return latestMisses_; }

    // The clock's tick: reads the time of day, shows and hands on the elapsed time, grades at
    // the time limit and sleeps until the next whole second.
    void clockTick();

    static constexpr int kSlotCount = problems::kSlotCount;

    // The controls, for the screen's handlers and its tests.
    // 0..9 the row bars, 10 the keypad's panel, 11 the panel behind the big buttons.
    std::array<layout::ShapeBox*, 12> boardShapes{};
    std::array<QLabel*, kSlotCount> leftOperandLabels{};
    std::array<QLabel*, kSlotCount> operatorLabels{};
    std::array<QLabel*, kSlotCount> rightOperandLabels{};
    std::array<QLabel*, kSlotCount> equalsLabels{};
    // The answer as text, left in the row when a right answer's box gives way to its mark.
    std::array<QLabel*, kSlotCount> gradedAnswerLabels{};
    std::array<QPushButton*, kSlotCount> answerBoxes{};
    std::array<QLabel*, kSlotCount> rightMarks{};
    std::array<QPushButton*, 10> digitKeys{};  // by digit
    QPushButton* keypadOkKey = nullptr;
    QLabel* scorePicture = nullptr;
    layout::ShapeBox* clockPanel = nullptr;
    QLabel* elapsedTimeLabel = nullptr;
    QLabel* timeCaption = nullptr;  // "タイム"
    QPushButton* helpButton = nullptr;
    QPushButton* menuButton = nullptr;
    QPushButton* startButton = nullptr;
    QPushButton* gradeButton = nullptr;
    std::array<QPushButton*, 14> colourButtons{};
    QLabel* helpText = nullptr;
    QLabel* helpLine = nullptr;
    // The title is three offset layers of one text.
    QLabel* titleHighlight = nullptr;
    QLabel* titleShadow = nullptr;
    QLabel* titleFace = nullptr;
    QTimer* clockTimer = nullptr;

  signals:
    // The first grading of a test, by the grade button or the time limit.
    void graded(const domain::TestResult& result);
    void menuRequested();

  protected:
    // Like "メニューへ" where that button is offered; during a test the frame does nothing.
    void closedFromFrame() override;
    // While the keypad is open: the digits type as its keys do, Backspace chooses the box
    // afresh (as a click on it does), Enter presses OK once OK is offered.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildRows();
    void buildKeypad();
    void buildClockAndButtons();
    void buildColourButtons();
    void buildHelpAndTitle();
    void stackControls();
    // Names and descriptions for screen readers: the fixed ones once, the board's whenever what
    // it shows changes.
    void nameForScreenReader();
    void nameBoardForScreenReader();

    void answerBoxClicked(int index);
    void digitKeyClicked(int index);
    void helpClicked();
    void okKeyClicked();
    void menuClicked();
    void startClicked();
    void gradeClicked();
    void colourClicked(int index);

    void hideBoard();
    void showBoard();
    void openKeypad();
    void moveKeypad();
    void showHelpText();
    void applyLayout();

    void showBoardState(testscreen::BoardState state);
    void showSelectedRow();
    void fillRows();
    void setHintStage(int stage);

    void startClock();
    void tickAt(const QTime& now);
    void stopClock();
    void showReading(const testscreen::ClockReading& reading);

    void setPicture(QPushButton* button, const QString& pictureName);
    void setPicture(QLabel* image, const QString& pictureName);

    const ProgramFiles& files_;
    const domain::TestChoice& choice_;
    std::shared_ptr<testscreen::TestScreenVariables> vars_;
    testscreen::ClockReading lastReading_;
    int latestMisses_ = 0;
    testscreen::BoardState boardState_ = testscreen::BoardState::AfterLoad;
    layout::DesignLayout layout_;
};
