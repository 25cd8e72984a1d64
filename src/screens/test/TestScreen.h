// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <array>
#include <memory>
#include <optional>

#include "domain/BoardState.h"
#include "domain/TestChoice.h"
#include "domain/TestClock.h"
#include "domain/TestResult.h"
#include "domain/TestSession.h"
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
// The test itself is a TestSession that outlasts the window: the screen forwards the pupil's
// clicks, keys and the clock's ticks to it and shows what its state says. It announces the first
// grading of a test and the pupil's wish to go back to the menu; where they lead is not its
// concern.
class TestScreen : public ScreenWindow {
    Q_OBJECT

  public:
    TestScreen(const ProgramFiles& files, const domain::TestChoice& choice,
               std::shared_ptr<testscreen::TestSession> session);

    void load() override;

    testscreen::BoardState boardState() const { return session_->boardState(); }
    // The clock's latest reading, and the wrong answers at the latest grading.
    const testscreen::ClockReading& clockReading() const { return session_->clockReading(); }
    int latestMisses() const { return session_->latestMisses(); }

    // The clock's tick: the session reads the time of day and grades at the time limit; the
    // screen shows the elapsed time and sleeps until the next whole second.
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
    void startClicked();
    void gradeClicked();
    void colourClicked(int index);
    // Hands a first grading on, after the board shows it.
    void announce(const std::optional<domain::TestResult>& firstResult);

    void applyLayout();
    // Shows the session's state: every control of the board, the keypad, the buttons, the help,
    // the clock and the pictures that depend on it.
    void showSession();
    void showRows();
    void showKeypad();
    void showButtons();
    void showHelp();
    void showPictures();
    // The clock sleeps until the time of day turns to its next whole second, while it runs.
    void scheduleTick();

    void setPicture(QPushButton* button, const QString& pictureName);
    void setPicture(QLabel* image, const QString& pictureName);

    const ProgramFiles& files_;
    const domain::TestChoice& choice_;
    std::shared_ptr<testscreen::TestSession> session_;
    layout::DesignLayout layout_;
    // The pictures that follow the state, as last set, so that a file is read only on a change.
    std::optional<QString> shownScorePicture_;
    QString shownStartPicture_;
};
