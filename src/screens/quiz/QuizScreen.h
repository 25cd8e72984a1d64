// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <array>
#include <memory>
#include <optional>

#include "domain/BoardState.h"
#include "domain/QuizChoice.h"
#include "domain/QuizClock.h"
#include "domain/QuizResult.h"
#include "domain/QuizSession.h"
#include "ui/DesignLayout.h"
#include "ui/ScreenWindow.h"

class QKeyEvent;
class QLabel;
class QPushButton;
class QTimer;
namespace storage {
class ProgramFiles;
}  // namespace storage
namespace ui {
class ShapeBox;
}  // namespace ui

namespace screens {

// The quiz screen: ten problems on a board, an answer box for each, the keypad that types into
// them, the clock, grading with the marks and the score, the help texts and the colour buttons.
// The test itself is a QuizSession that outlasts the window: the screen forwards the pupil's
// clicks, keys and the clock's ticks to it and shows what its state says. It announces the first
// grading of a test and the pupil's wish to go back to the menu; where they lead is not its
// concern.
class QuizScreen : public ui::ScreenWindow {
    Q_OBJECT

  public:
    QuizScreen(const storage::ProgramFiles& files, const domain::QuizChoice& choice,
               std::shared_ptr<domain::QuizSession> session);

    void load() override;

    domain::BoardState boardState() const { return session_->boardState(); }
    // The clock's latest reading, and the wrong answers at the latest grading.
    const domain::ClockReading& clockReading() const { return session_->clockReading(); }
    int latestMisses() const { return session_->latestMisses(); }

    static constexpr int kSlotCount = domain::kSlotCount;

  signals:
    // The first grading of a test, by the grade button or the time limit.
    void graded(const domain::QuizResult& result);
    void menuRequested();

  protected:
    // Like "メニューへ" where that button is offered; during a test the frame does nothing.
    void closedFromFrame() override;
    // A test by keyboard: a digit types into the chosen box, or the first that waits for an
    // answer, opening the keypad there; Enter presses OK while the keypad is open and the focused
    // button otherwise; Backspace chooses the open box afresh, as a click on it does.
    void keyPressEvent(QKeyEvent* event) override;
    // The arrow keys on an answer box move to the neighbouring box.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The controls; tests find them by their object names ("gradeButton", "answerBoxes(3)").
    // 0..9 the row bars, 10 the keypad's panel, 11 the panel behind the big buttons.
    std::array<ui::ShapeBox*, 12> boardShapes{};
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
    ui::ShapeBox* clockPanel = nullptr;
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
    // Wakes the screen for the clock's next tick ("clockTimer").
    QTimer* clockTimer = nullptr;

    void buildRows();
    void buildKeypad();
    void buildClockAndButtons();
    void buildColourButtons();
    void buildHelpAndTitle();
    void stackControls();
    // Tab follows the board: the boxes, the grade and start buttons, the keypad, then the rest.
    void orderForKeyboard();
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
    // A digit typed on the keyboard.
    void digitTyped(int digit);
    // The clock's tick: the session reads the time of day and grades at the time limit; the
    // screen shows the elapsed time and sleeps until the next whole second.
    void clockTick();
    // Hands a first grading on, after the board shows it.
    void announce(const std::optional<domain::QuizResult>& firstResult);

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

    // The answer box that has the keyboard focus, if one has.
    std::optional<int> focusedSlot() const;
    // Puts the keyboard focus where the session says it belongs next.
    void focusStop(const domain::KeyboardStop& stop);
    // A state shown may have hidden the control that had the focus; the focus never stays on
    // nothing or on a hidden control.
    void keepFocusOnAShownControl();

    void setPicture(QPushButton* button, const QString& pictureName);
    void setPicture(QLabel* image, const QString& pictureName);

    const storage::ProgramFiles& files_;
    const domain::QuizChoice& choice_;
    std::shared_ptr<domain::QuizSession> session_;
    ui::DesignLayout layout_;
    // The pictures that follow the state, as last set, so that a file is read only on a change.
    std::optional<QString> shownScorePicture_;
    QString shownStartPicture_;
};

}  // namespace screens
