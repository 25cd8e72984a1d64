// SPDX-License-Identifier: GPL-3.0-or-later

#include "domain/QuizSession.h"

#include "domain/Patterns.h"

namespace domain {

namespace {

constexpr int kLongestLimitMinutes = 59;

std::unique_ptr<TimeOfDaySource> orSystemTime(std::unique_ptr<TimeOfDaySource> source) {
    if (source) return source;
    return std::make_unique<SystemTimeOfDay>();
}

domain::ProblemGenerator generatorOver(std::unique_ptr<domain::RandomSource> random) {
    if (random) return domain::ProblemGenerator(std::move(random));
    return domain::ProblemGenerator();
}

bool isSlot(int slot) { return slot >= 0 && slot < kSessionSlots; }

// Slot i lies on line i % 5 of column i / 5.
constexpr int kLinesPerColumn = 5;
constexpr int lineOf(int slot) { return slot % kLinesPerColumn; }
constexpr int columnOf(int slot) { return slot / kLinesPerColumn; }
constexpr int kColumns = kSessionSlots / kLinesPerColumn;

}  // namespace

QuizSession::QuizSession(std::unique_ptr<TimeOfDaySource> timeOfDay,
                         std::unique_ptr<domain::RandomSource> random)
    : timeOfDay_(orSystemTime(std::move(timeOfDay))), problems_(generatorOver(std::move(random))) {}

void QuizSession::load() {
    // Nothing of an earlier test is shown again: the next one starts from its own start.
    rows_ = {};
    latestMisses_ = 0;
    firstResult_.reset();
    boardState_ = BoardState::AfterLoad;
    hintStage_ = HintStage::BeforeQuiz;
    helpShown_ = false;
    okOffered_ = false;
    clockRunning_ = false;
    clockReading_ = {};
}

bool QuizSession::start(int patternNo, int timeLimitMinutes) {
    if (!betweenQuizzes() || !domain::isPatternNumber(patternNo) || timeLimitMinutes < 1 ||
        timeLimitMinutes > kLongestLimitMinutes) {
        return false;
    }
    fillRows(patternNo);
    boardState_ = BoardState::Running;
    hintStage_ = HintStage::Board;
    okOffered_ = false;
    latestMisses_ = 0;
    firstResult_.reset();
    timeLimitMinutes_ = timeLimitMinutes;
    const QTime now = timeOfDay_->now();
    clock_.start(now);
    clockReading_ = clock_.read(now);
    lastReadingAt_ = now;
    clockRunning_ = true;
    return true;
}

void QuizSession::fillRows(int patternNo) {
    const domain::ShownBoard shown = domain::fillDistinctProblems(problems_, patternNo);
    for (int slot = 0; slot < kSessionSlots; ++slot) {
        const auto index = static_cast<std::size_t>(slot);
        rows_[index] = SessionRow{shown[index], problems_.correctAnswers()[index],
                                  std::nullopt, QString(),
                                  QString(),    Mark::None};
    }
}

bool QuizSession::boxOffered(int slot) const {
    if (!isSlot(slot)) return false;
    switch (boardState_) {
        case BoardState::Running:
            return true;
        case BoardState::Typing:
            // Only the chosen row is on the screen; its box starts the entry afresh.
            return slot == selectedSlot_;
        case BoardState::GradedSomeWrong:
            return row(slot).mark != Mark::Right;
        case BoardState::AfterLoad:
        case BoardState::GradedAllRight:
            return false;
    }
    return false;
}

bool QuizSession::waitsForAnswer(int slot) const {
    if (!boxOffered(slot)) return false;
    // Before the first grading a box is done once it holds an answer; after it, once it is right,
    // and a right box is no longer offered.
    return graded() || !row(slot).entered.has_value();
}

KeyboardStop QuizSession::nextStop(int fromSlot) const {
    using Place = KeyboardStop::Place;
    if (boardState_ == BoardState::Typing) return {Place::AnswerBox, selectedSlot_};
    const int first = isSlot(fromSlot) ? fromSlot : 0;
    for (int step = 0; step < kSessionSlots; ++step) {
        const int slot = (first + step) % kSessionSlots;
        if (waitsForAnswer(slot)) return {Place::AnswerBox, slot};
    }
    if (boardState_ == BoardState::Running) return {Place::GradeButton, 0};
    return {Place::StartButton, 0};
}

int QuizSession::boxToward(int slot, Arrow arrow) const {
    if (!isSlot(slot)) return slot;
    if (arrow == Arrow::Up || arrow == Arrow::Down) {
        // Through the ten in order, round from the last box to the first and back, over boxes
        // that are not offered (a right answer's mark stands there).
        const int step = arrow == Arrow::Down ? 1 : kSessionSlots - 1;
        for (int next = (slot + step) % kSessionSlots; next != slot;
             next = (next + step) % kSessionSlots) {
            if (boxOffered(next)) return next;
        }
        return slot;
    }
    const int column = columnOf(slot) + (arrow == Arrow::Right ? 1 : -1);
    if (column < 0 || column >= kColumns) return slot;
    // The same line of that column, else the nearest offered line in it, the upper one first.
    for (int distance = 0; distance < kLinesPerColumn; ++distance) {
        for (int line : {lineOf(slot) - distance, lineOf(slot) + distance}) {
            if (line < 0 || line >= kLinesPerColumn) continue;
            const int next = column * kLinesPerColumn + line;
            if (boxOffered(next)) return next;
        }
    }
    return slot;
}

void QuizSession::chooseBox(int slot) {
    if (!boxOffered(slot)) return;
    selectedSlot_ = slot;
    entry_.digitCount = 0;
    rowAt(slot).boxText.clear();
    boardState_ = BoardState::Typing;
    hintStage_ = HintStage::Typing;
}

void QuizSession::typeDigit(int digit) {
    if (boardState_ != BoardState::Typing || digit < 0 || digit > 9) return;
    SessionRow& typed = rowAt(selectedSlot_);
    // The entry replaces the answer with its first digit, so what stood before is never read.
    std::int16_t answer = static_cast<std::int16_t>(typed.entered.value_or(0));
    const std::int16_t digitsBefore = entry_.digitCount;
    entry_.typeDigit(digit, answer);
    if (entry_.digitCount == digitsBefore) return;  // a fourth digit
    typed.entered = answer;
    typed.boxText = QString::number(answer);
    okOffered_ = true;
}

void QuizSession::typeKey(int digit, std::optional<int> chosenSlot) {
    if (digit < 0 || digit > 9) return;
    if (boardState_ != BoardState::Typing) {
        const KeyboardStop waiting = nextStop();
        if (chosenSlot && boxOffered(*chosenSlot)) {
            chooseBox(*chosenSlot);
        } else if (waiting.place == KeyboardStop::Place::AnswerBox) {
            chooseBox(waiting.slot);
        } else {
            return;
        }
    }
    typeDigit(digit);
}

void QuizSession::confirm() {
    if (boardState_ != BoardState::Typing || !okOffered_) return;
    finishEntry();
}

// Ends the entry as OK does, also before a digit is typed (the time limit does so): the answer
// stays as typed so far, and after the first grading it is graded at once.
void QuizSession::finishEntry() {
    entry_.digitCount = 0;
    okOffered_ = false;
    if (graded()) {
        gradeNow();
    } else {
        boardState_ = BoardState::Running;
    }
    hintStage_ = HintStage::Board;
}

std::optional<QuizResult> QuizSession::grade() {
    if (boardState_ != BoardState::Running) return std::nullopt;
    return gradeNow();
}

std::optional<QuizResult> QuizSession::tick() {
    if (!clockRunning_) return std::nullopt;
    readClock();
    if (!limitReached(clockReading_, timeLimitMinutes_)) return std::nullopt;
    // The reading just taken is the time of the grading.
    clockRunning_ = false;
    // The pupil comes back from the result screen to the whole graded board.
    if (boardState_ == BoardState::Typing) finishEntry();
    return gradeNow();
}

void QuizSession::readClock() {
    lastReadingAt_ = timeOfDay_->now();
    clockReading_ = clock_.read(lastReadingAt_);
}

void QuizSession::stopClock() {
    if (!clockRunning_) return;
    // The time handed on is the time of the grading, even if the last tick is a moment old.
    readClock();
    clockRunning_ = false;
}

std::optional<QuizResult> QuizSession::gradeNow() {
    stopClock();
    int misses = 0;
    for (SessionRow& marked : rows_) {
        marked.gradedText = marked.boxText;
        marked.mark = isRight(marked.entered, marked.correctAnswer) ? Mark::Right : Mark::Wrong;
        if (marked.mark == Mark::Wrong) ++misses;
    }
    latestMisses_ = misses;
    boardState_ = misses == 0 ? BoardState::GradedAllRight : BoardState::GradedSomeWrong;
    // Only the first grading counts: score, time and ranking come from it alone.
    if (firstResult_) return std::nullopt;
    firstResult_ = QuizResult{misses, clockReading_.elapsedMin, clockReading_.elapsedSec};
    return firstResult_;
}

void QuizSession::toggleHelp() { helpShown_ = !helpShown_; }

}  // namespace domain
