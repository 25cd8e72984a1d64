// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QTime>
#include <array>
#include <memory>
#include <optional>

#include "domain/AnswerEntry.h"
#include "domain/Arrow.h"
#include "domain/BoardState.h"
#include "domain/DistinctFill.h"
#include "domain/Grading.h"
#include "domain/ProblemGenerator.h"
#include "domain/QuizClock.h"
#include "domain/QuizResult.h"
#include "domain/RandomSource.h"
#include "domain/TimeOfDay.h"

namespace domain {

using domain::QuizResult;

// Which help text applies: what the pupil is doing. The numbers name the stage's help text
// file (he2t11, he2t12, he2t13).
enum class HintStage {
    BeforeQuiz = 1,  // no test started on the screen yet
    Board = 2,       // the board is shown
    Typing = 3,      // an answer is being typed on the keypad
};
constexpr int stageNumber(HintStage stage) { return static_cast<int>(stage); }

// One row of the board.
struct SessionRow {
    domain::ShownProblem problem;
    int correctAnswer = 0;
    EnteredAnswer entered;  // nothing until a digit is typed for this row in this test
    // The caption of the answer box. Choosing the box blanks it at once, while the entered
    // answer changes only with the first digit typed.
    QString boxText;
    QString gradedText;  // the box's caption at the latest grading, left in the row under a mark
    Mark mark = Mark::None;
};

inline constexpr int kSessionSlots = domain::kSlotCount;
using SessionRows = std::array<SessionRow, kSessionSlots>;

// On the board, which has two columns of five, up and down go through the ten boxes in order
// and left and right to the other column.
using domain::Arrow;

// Where the keyboard belongs on the board: a box that waits for an answer, else the button that
// carries the test on.
struct KeyboardStop {
    enum class Place { AnswerBox, GradeButton, StartButton };
    Place place = Place::StartButton;
    int slot = 0;  // the answer box's, for Place::AnswerBox
    bool operator==(const KeyboardStop&) const = default;
};

// A test on the quiz screen from start to corrections, without widgets: the screen forwards
// the pupil's clicks and the clock's ticks here and shows what the state says. Operations that
// the screen does not offer in the current state (a digit without the keypad, grading twice)
// change nothing.
class QuizSession {
  public:
    // Without sources, the system's time of day and the program's time-reseeded random source.
    explicit QuizSession(std::unique_ptr<TimeOfDaySource> timeOfDay = nullptr,
                         std::unique_ptr<domain::RandomSource> random = nullptr);

    // A freshly opened screen: no test on it, the help switched off, the clock stopped and blank.
    // A test left unfinished is dropped without a result.
    void load();

    // A new test of ten distinct problems of the pattern, timed against the limit; offered
    // before a test and once all answers of the last one are right. False, and nothing changes,
    // when it is not offered, the pattern is not one of the 22, or the limit is not 1 to 59
    // minutes (the clock's minutes never reach 60).
    bool start(int patternNo, int timeLimitMinutes);

    // The pupil clicks the answer box of a slot 0..9: the keypad opens beside it.
    void chooseBox(int slot);
    // A keypad key 0..9: the first digit after choosing a box replaces its answer, the second and
    // third extend it, a fourth changes nothing.
    void typeDigit(int digit);
    // The keypad's OK, offered once a digit is typed: back to the board. After the first
    // grading every correction is graded at once.
    void confirm();
    // The grade button, offered while the test runs. Returns the result of the first grading.
    std::optional<QuizResult> grade();
    // A digit typed on the keyboard. With the keypad open it types as the keypad's key does.
    // Otherwise the keypad opens as a click on a box would, at the chosen box when that box is
    // offered, else at the first box that waits for an answer, and the digit is typed there;
    // without such a box nothing changes.
    void typeKey(int digit, std::optional<int> chosenSlot);
    // A tick of the clock: reads the time of day. At the time limit an answer being typed is
    // confirmed with the digits typed so far, and the test is graded; the result is returned then.
    std::optional<QuizResult> tick();
    // The help button: the help text of the current stage on or off.
    void toggleHelp();

    BoardState boardState() const { return boardState_; }
    HintStage hintStage() const { return hintStage_; }
    bool helpShown() const { return helpShown_; }
    int selectedSlot() const { return selectedSlot_; }
    const SessionRows& rows() const { return rows_; }
    const SessionRow& row(int slot) const { return rows_.at(static_cast<std::size_t>(slot)); }
    // Whether the box of a slot can be clicked in the current state.
    bool boxOffered(int slot) const;
    bool okOffered() const { return okOffered_; }
    // Whether the box of a slot still waits for an answer: an empty one before the first grading,
    // a wrong one after it.
    bool waitsForAnswer(int slot) const;
    // Where the keyboard goes once an action is done: the chosen box while typing; else the first
    // box, from the given slot on and round to slot 0, that waits for an answer; else the grade
    // button while the test runs; else the start button.
    KeyboardStop nextStop(int fromSlot = 0) const;
    // The box an arrow key leads to from the box of a slot: the nearest offered box that way, or
    // the slot itself when there is none.
    int boxToward(int slot, Arrow arrow) const;
    // Between tests the start button and "メニューへ" are offered: before the first test and once
    // every answer of the last one is right.
    bool betweenQuizzes() const {
        return boardState_ == BoardState::AfterLoad || boardState_ == BoardState::GradedAllRight;
    }
    // Whether the current test has been graded at least once.
    bool graded() const { return firstResult_.has_value(); }
    // The wrong answers found by the latest grading.
    int latestMisses() const { return latestMisses_; }
    // The result of the current test's first grading, shown on the board until the next start.
    const std::optional<QuizResult>& firstResult() const { return firstResult_; }

    const ClockReading& clockReading() const { return clockReading_; }
    bool clockRunning() const { return clockRunning_; }
    // How long the clock may sleep after its last reading: nothing shown can change before the
    // time of day turns to its next whole second.
    int msUntilNextTick() const { return QuizClock::msUntilNextSecond(lastReadingAt_); }

    // The generator the problems come from, for a test's scripted random source to watch.
    const domain::ProblemGenerator& problems() const { return problems_; }

  private:
    SessionRow& rowAt(int slot) { return rows_[static_cast<std::size_t>(slot)]; }
    void fillRows(int patternNo);
    void readClock();
    void stopClock();
    void finishEntry();
    std::optional<QuizResult> gradeNow();

    std::unique_ptr<TimeOfDaySource> timeOfDay_;
    domain::ProblemGenerator problems_;
    SessionRows rows_{};
    BoardState boardState_ = BoardState::AfterLoad;
    HintStage hintStage_ = HintStage::BeforeQuiz;
    bool helpShown_ = false;
    int selectedSlot_ = 0;
    AnswerEntry entry_;
    bool okOffered_ = false;
    int latestMisses_ = 0;
    std::optional<QuizResult> firstResult_;
    QuizClock clock_;
    ClockReading clockReading_;
    QTime lastReadingAt_{0, 0};
    bool clockRunning_ = false;
    int timeLimitMinutes_ = 0;
};

}  // namespace domain
