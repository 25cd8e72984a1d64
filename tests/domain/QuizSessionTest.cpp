// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QTime>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "domain/QuizSession.h"
#include "support/ProblemsTestSupport.h"

using namespace domain;

namespace domain {
// These printers let gtest name results, board states, hint stages and keyboard stops in failure
// messages instead of dumping their bytes.
std::ostream& operator<<(std::ostream& out, const QuizResult& r) {
    return out << "{score " << r.score() << ", misses " << r.misses << ", " << r.minutes << ":"
               << r.seconds << "}";
}
std::ostream& operator<<(std::ostream& out, BoardState state) {
    return out << "board state " << static_cast<int>(state);
}
std::ostream& operator<<(std::ostream& out, HintStage stage) {
    return out << "hint stage " << stageNumber(stage);
}
std::ostream& operator<<(std::ostream& out, const KeyboardStop& stop) {
    // Each named place prints its own text; only an answer box adds its slot.
    switch (stop.place) {
        case KeyboardStop::Place::AnswerBox:
            return out << "answer box " << stop.slot;
        case KeyboardStop::Place::GradeButton:
            return out << "grade button";
        case KeyboardStop::Place::StartButton:
            return out << "start button";
    }
    // Reached only by a value outside the three named places, which then prints nothing.
    return out;
}
}  // namespace domain

namespace {

// A time of day that moves only when a test says so.
class ScriptedTimeOfDay final : public TimeOfDaySource {
  public:
    // The scripted time starts at 10:00:00. ClockAt and Tick keep hour 10, so the minutes and
    // seconds they set read directly as time since a Start made at that moment.
    QTime time{10, 0, 0};
    QTime now() override { return time; }
};

using Board = std::vector<std::pair<int, int>>;  // two-digit additions: left, right

// A single kind, so each slot takes just a left and a right outcome from the source.
constexpr int kTwoDigitAdditions = 8;
// A mix, so each slot first takes a kind outcome, then the operands.
constexpr int kTwoDigitMix = 107;  // additions and subtractions of two-digit numbers
// The kind outcomes the mix draws before a slot's operands: 8 gives an addition, 9 a subtraction.
constexpr int kAdditionKind = 8;
constexpr int kSubtractionKind = 9;

// Two boards of pattern 8. On the first, slots 0 and 3 have the answer 101, which an empty box
// stood for in older versions of the program.
const Board kFirstBoard = {{50, 51}, {10, 10}, {11, 12}, {60, 41}, {20, 30},
                           {45, 45}, {33, 44}, {70, 29}, {12, 88}, {10, 90}};
// Each answer is left plus right of the same slot in kFirstBoard, e.g. 50 + 51 = 101 in slot 0 and
// 60 + 41 = 101 in slot 3.
const std::vector<int> kFirstAnswers = {101, 20, 23, 101, 50, 90, 77, 99, 100, 100};
const Board kSecondBoard = {{11, 11}, {12, 12}, {13, 13}, {14, 14}, {15, 15},
                            {16, 16}, {17, 17}, {18, 18}, {19, 19}, {21, 21}};
// Again left plus right for each slot, e.g. 21 + 21 = 42 in slot 9. No answer is 101, so the
// second test of a flow is told apart from the first.
const std::vector<int> kSecondAnswers = {22, 24, 26, 28, 30, 32, 34, 36, 38, 42};

// Flattens boards into the source's outcomes: for each slot its left operand, then its right, slot
// by slot and board by board, one board per Start.
std::vector<int> drawsOf(const std::vector<Board>& boards) {
    std::vector<int> draws;
    for (const Board& board : boards) {
        for (const auto& [left, right] : board) {
            draws.push_back(left);
            draws.push_back(right);
        }
    }
    return draws;
}

// A board of pattern 107: slot 5 is the addition 50 + 51, the others subtractions 30 + s - 10 - s.
std::vector<int> mixDraws() {
    // Each slot takes three outcomes, because the mix draws the kind before the operands. Slot 5
    // gets kind 8 with 50 and 51. Every other slot gets kind 9 with 30 + slot and 10 + slot, e.g.
    // slot 2 gives 32 - 12 = 20.
    std::vector<int> draws;
    for (int slot = 0; slot < 10; ++slot) {
        const std::vector<int> drawn =
            slot == 5 ? std::vector<int>{kAdditionKind, 50, 51}
                      : std::vector<int>{kSubtractionKind, 30 + slot, 10 + slot};
        draws.insert(draws.end(), drawn.begin(), drawn.end());
    }
    return draws;
}
const std::vector<int> kMixDraws = mixDraws();

// A session over a scripted time of day and a scripted random source.
struct ScriptedSession {
    // The clock and the source are reached through raw pointers taken before ownership moves into
    // the session, so the test can still move the time and count the remaining outcomes.
    explicit ScriptedSession(std::vector<int> draws) {
        auto time = std::make_unique<ScriptedTimeOfDay>();
        clock = time.get();
        auto random = std::make_unique<domain::testkit::ScriptedOutcomeSource>(std::move(draws));
        source = random.get();
        session = std::make_unique<QuizSession>(std::move(time), std::move(random));
        // The source is told the session's problems before load runs, and every scripted session
        // starts already loaded.
        source->watch(session->problems());
        session->load();
    }

    ScriptedTimeOfDay* clock = nullptr;
    domain::testkit::ScriptedOutcomeSource* source = nullptr;
    std::unique_ptr<QuizSession> session;
};

// ---------------------------------------------------------------- the pupil's actions

struct Action {
    // kind selects the session call that run makes. value carries the pattern, slot or digit;
    // limit the minutes of a Start; at the time of day; chosen the box a Key is typed on.
    enum class Kind { Load, Start, Choose, Digit, Key, Confirm, Grade, ClockAt, Tick, Help } kind;
    int value = 0;
    int limit = 0;
    QTime at;
    std::optional<int> chosen = std::nullopt;  // the box a digit key is typed on
};

Action Load() { return {Action::Kind::Load, 0, 0, {}}; }
// By default this is pattern 8 with five minutes, which is what kFirstBoard and kSecondBoard are
// drawn for.
Action Start(int patternNo = kTwoDigitAdditions, int limitMinutes = 5) {
    return {Action::Kind::Start, patternNo, limitMinutes, {}};
}
Action Choose(int slot) { return {Action::Kind::Choose, slot, 0, {}}; }
Action Digit(int digit) { return {Action::Kind::Digit, digit, 0, {}}; }
// A digit typed on the keyboard, on the box of a slot or with none chosen.
Action Key(int digit, std::optional<int> chosen = std::nullopt) {
    return {Action::Kind::Key, digit, 0, {}, chosen};
}
Action Confirm() { return {Action::Kind::Confirm, 0, 0, {}}; }
Action Grade() { return {Action::Kind::Grade, 0, 0, {}}; }
Action Help() { return {Action::Kind::Help, 0, 0, {}}; }
// The time of day moves on; the session notices at its next tick or grading.
Action ClockAt(int minute, int second) {
    // The hour stays 10, the scripted clock's start, so ClockAt(2, 35) is 2 minutes 35 seconds
    // after a Start at the beginning.
    return {Action::Kind::ClockAt, 0, 0, QTime(10, minute, second)};
}
// Sets the time like ClockAt and then calls tick, so the session reads the new time at once. A
// result from the tick is kept.
Action Tick(int minute, int second) {
    return {Action::Kind::Tick, 0, 0, QTime(10, minute, second)};
}

using Actions = std::vector<Action>;

// Chooses a box, types the number's digits and presses OK.
Actions Typed(int slot, int number) {
    // For example, Typed(3, 101) gives Choose(3), Digit(1), Digit(0), Digit(1), Confirm().
    Actions actions = {Choose(slot)};
    for (QChar digit : QString::number(number)) actions.push_back(Digit(digit.digitValue()));
    actions.push_back(Confirm());
    return actions;
}

// Both overloads take the first list by value and return it extended, so a chain such as
// Actions{Start()} + Typed(0, 5) + Grade() reads in the order the pupil acts.
Actions operator+(Actions first, const Actions& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}
Actions operator+(Actions first, const Action& then) {
    first.push_back(then);
    return first;
}

// The right answers of the first board in every slot but the ones given.
Actions RightAnswersBut(std::vector<int> skipped) {
    Actions actions;
    for (int slot = 0; slot < kSessionSlots; ++slot) {
        // Slots named in skipped get no action at all, so their boxes stay empty and are graded
        // wrong.
        if (std::find(skipped.begin(), skipped.end(), slot) != skipped.end()) continue;
        actions = actions + Typed(slot, kFirstAnswers[static_cast<std::size_t>(slot)]);
    }
    return actions;
}

// The right answer, 20, in every subtraction of the mix board; the addition left empty.
Actions MixAnswersButTheAddition() {
    Actions actions;
    for (int slot = 0; slot < kSessionSlots; ++slot) {
        // Slot 5 holds the addition 50 + 51; every other slot is (30 + s) - (10 + s), which is 20.
        if (slot != 5) actions = actions + Typed(slot, 20);
    }
    return actions;
}

// Every result the actions returned, in order: a first grading yields one, nothing else does.
std::vector<QuizResult> run(QuizSession& session, ScriptedTimeOfDay& clock,
                            const Actions& actions) {
    std::vector<QuizResult> results;
    // Only a grade or tick that returns a value adds to the list, so the list shows how many
    // gradings produced a result.
    auto keep = [&results](const std::optional<QuizResult>& result) {
        if (result) results.push_back(*result);
    };
    for (const Action& action : actions) {
        switch (action.kind) {
            case Action::Kind::Load:
                session.load();
                break;
            case Action::Kind::Start:
                session.start(action.value, action.limit);
                break;
            case Action::Kind::Choose:
                session.chooseBox(action.value);
                break;
            case Action::Kind::Digit:
                session.typeDigit(action.value);
                break;
            case Action::Kind::Key:
                session.typeKey(action.value, action.chosen);
                break;
            case Action::Kind::Confirm:
                session.confirm();
                break;
            case Action::Kind::Grade:
                keep(session.grade());
                break;
            // Only the time moves here; the session sees it at its next grade or tick.
            case Action::Kind::ClockAt:
                clock.time = action.at;
                break;
            case Action::Kind::Tick:
                clock.time = action.at;
                keep(session.tick());
                break;
            case Action::Kind::Help:
                session.toggleHelp();
                break;
        }
    }
    return results;
}

// The marks of the ten rows: '.' none, 'o' right, 'x' wrong.
std::string marksOf(const QuizSession& session) {
    std::string marks;
    for (const SessionRow& row : session.rows()) {
        // Ten characters, one per slot in order; e.g. "xooooooooo" means slot 0 wrong and every
        // other slot right.
        marks += row.mark == Mark::None ? '.' : row.mark == Mark::Right ? 'o' : 'x';
    }
    return marks;
}

// ---------------------------------------------------------------- the table

struct SlotExpectation {
    // slot is the row checked, entered the answer it holds or none, boxText the text in its box,
    // and gradedText the text shown beside it after grading.
    int slot;
    EnteredAnswer entered;
    const char* boxText;
    const char* gradedText;
};

struct SessionCase {
    const char* name;
    std::vector<int> draws;  // the random source's outcomes, start after start
    Actions actions;
    BoardState board;
    HintStage hint;
    std::string marks;
    std::vector<QuizResult> results;
    int latestMisses = 0;
    bool okOffered = false;
    std::vector<SlotExpectation> rows = {};
    bool helpShown = false;
};

// Prints just the case's name, so a failure names the flow rather than dumping the struct.
void PrintTo(const SessionCase& c, std::ostream* out) { *out << c.name; }

class QuizSessionTable : public ::testing::TestWithParam<SessionCase> {};

// Runs the case's actions on a fresh session, then compares the board state, hint stage, help,
// marks, results, latest misses and OK button with the table, and the listed rows one by one.
TEST_P(QuizSessionTable, PupilActionsLeadToTheState) {
    const SessionCase& c = GetParam();
    ScriptedSession scripted(c.draws);
    QuizSession& session = *scripted.session;

    const std::vector<QuizResult> results = run(session, *scripted.clock, c.actions);

    EXPECT_EQ(session.boardState(), c.board);
    EXPECT_EQ(session.hintStage(), c.hint);
    EXPECT_EQ(session.helpShown(), c.helpShown);
    EXPECT_EQ(marksOf(session), c.marks);
    // Results are compared as a whole list in order, so an extra result from a later grading or
    // tick fails here.
    EXPECT_EQ(results, c.results);
    EXPECT_EQ(session.latestMisses(), c.latestMisses);
    EXPECT_EQ(session.okOffered(), c.okOffered);
    for (const SlotExpectation& slot : c.rows) {
        const SessionRow& row = session.row(slot.slot);
        EXPECT_EQ(row.entered, slot.entered) << "slot " << slot.slot;
        EXPECT_EQ(row.boxText.toStdString(), slot.boxText) << "slot " << slot.slot;
        EXPECT_EQ(row.gradedText.toStdString(), slot.gradedText) << "slot " << slot.slot;
    }
    // Every scripted board was drawn, and no more.
    EXPECT_EQ(scripted.source->remaining(), 0u);
}

using B = BoardState;
using H = HintStage;
using R = QuizResult;

// Each R lists misses, then minutes and seconds at the first grading. R{1, 2, 35} is one wrong at
// 2:35, and a grading with no ClockAt before it reads 0:00. In CorrectionsAreGradedAtOnce, the
// first grading counts 3 wrong at 4:10 and gives the only result. The corrections at 6:00 are
// marked at once, and slot 8's 98 stays wrong, so latestMisses ends at 1. In
// TimeLimitGradesWhileTyping, the tick at 5:00 reaches the five-minute limit and grades the open
// box's digit 5.
INSTANTIATE_TEST_SUITE_P(
    Flows, QuizSessionTable,
    ::testing::Values(
        SessionCase{.name = "StartShowsTenEmptyBoxes",
                    .draws = drawsOf({kFirstBoard}),
                    .actions = {Start()},
                    .board = B::Running,
                    .hint = H::Board,
                    .marks = "..........",
                    .results = {},
                    .latestMisses = 0,
                    .okOffered = false,
                    .rows = {{0, std::nullopt, "", ""}, {9, std::nullopt, "", ""}}},
        SessionCase{.name = "EmptyBoxWhoseAnswerIs101IsWrong",
                    .draws = drawsOf({kFirstBoard}),
                    .actions = Actions{Start()} + RightAnswersBut({0}) + ClockAt(2, 35) + Grade(),
                    .board = B::GradedSomeWrong,
                    .hint = H::Board,
                    .marks = "xooooooooo",
                    .results = {R{1, 2, 35}},
                    .latestMisses = 1,
                    .okOffered = false,
                    .rows = {{0, std::nullopt, "", ""}, {3, 101, "101", "101"}}},
        SessionCase{.name = "Typed101IsRight",
                    .draws = drawsOf({kFirstBoard}),
                    .actions = Actions{Start()} + RightAnswersBut({}) + Grade(),
                    .board = B::GradedAllRight,
                    .hint = H::Board,
                    .marks = "oooooooooo",
                    .results = {R{0, 0, 0}},
                    .latestMisses = 0,
                    .okOffered = false,
                    .rows = {{0, 101, "101", "101"}}},
        SessionCase{.name = "EmptyBoxIn2DigitMixWhoseAnswerIs101IsWrong",
                    .draws = kMixDraws,
                    .actions = Actions{Start(kTwoDigitMix)} + MixAnswersButTheAddition() + Grade(),
                    .board = B::GradedSomeWrong,
                    .hint = H::Board,
                    .marks = "oooooxoooo",
                    .results = {R{1, 0, 0}},
                    .latestMisses = 1,
                    .okOffered = false,
                    .rows = {{5, std::nullopt, "", ""}}},
        SessionCase{.name = "TypedZeroIsNotEmpty",
                    .draws = drawsOf({kFirstBoard}),
                    .actions = Actions{Start(), Choose(1), Digit(0), Confirm()},
                    .board = B::Running,
                    .hint = H::Board,
                    .marks = "..........",
                    .results = {},
                    .latestMisses = 0,
                    .okOffered = false,
                    .rows = {{1, 0, "0", ""}}},
        SessionCase{.name = "TypedZeroIsGradedAsTyped",
                    .draws = drawsOf({kFirstBoard}),
                    .actions = Actions{Start(), Choose(1), Digit(0), Confirm(), Grade()},
                    .board = B::GradedSomeWrong,
                    .hint = H::Board,
                    .marks = "xxxxxxxxxx",
                    .results = {R{10, 0, 0}},
                    .latestMisses = 10,
                    .okOffered = false,
                    .rows = {{1, 0, "0", "0"}, {2, std::nullopt, "", ""}}},
        SessionCase{.name = "LeadingZerosGiveTheNumber",
                    .draws = drawsOf({kFirstBoard}),
                    .actions = Actions{Start(), Choose(2), Digit(0), Digit(0), Digit(7)},
                    .board = B::Typing,
                    .hint = H::Typing,
                    .marks = "..........",
                    .results = {},
                    .latestMisses = 0,
                    .okOffered = true,
                    .rows = {{2, 7, "7", ""}}},
        SessionCase{.name = "FourthDigitChangesNothing",
                    .draws = drawsOf({kFirstBoard}),
                    .actions = Actions{Start(), Choose(2), Digit(1), Digit(0), Digit(0), Digit(5)},
                    .board = B::Typing,
                    .hint = H::Typing,
                    .marks = "..........",
                    .results = {},
                    .latestMisses = 0,
                    .okOffered = true,
                    .rows = {{2, 100, "100", ""}}},
        SessionCase{.name = "FirstDigitReplacesTheFormerAnswer",
                    .draws = drawsOf({kFirstBoard}),
                    .actions = Actions{Start()} + Typed(2, 45) + Typed(2, 3),
                    .board = B::Running,
                    .hint = H::Board,
                    .marks = "..........",
                    .results = {},
                    .latestMisses = 0,
                    .okOffered = false,
                    .rows = {{2, 3, "3", ""}}},
        // The box is blanked when chosen; the answer changes only with a digit.
        SessionCase{.name = "ChoosingAgainBlanksTheBoxButKeepsTheAnswer",
                    .draws = drawsOf({kFirstBoard}),
                    .actions = Actions{Start(), Choose(2), Digit(4), Choose(2), Confirm()},
                    .board = B::Running,
                    .hint = H::Board,
                    .marks = "..........",
                    .results = {},
                    .latestMisses = 0,
                    .okOffered = false,
                    .rows = {{2, 4, "", ""}}},
        SessionCase{.name = "OkIsOfferedOnlyAfterADigit",
                    .draws = drawsOf({kFirstBoard}),
                    .actions = Actions{Start(), Choose(2), Confirm()},
                    .board = B::Typing,
                    .hint = H::Typing,
                    .marks = "..........",
                    .results = {},
                    .latestMisses = 0,
                    .okOffered = false,
                    .rows = {{2, std::nullopt, "", ""}}},
        SessionCase{.name = "NoGradingWhileTyping",
                    .draws = drawsOf({kFirstBoard}),
                    .actions = Actions{Start(), Choose(2), Digit(2), Grade()},
                    .board = B::Typing,
                    .hint = H::Typing,
                    .marks = "..........",
                    .results = {},
                    .latestMisses = 0,
                    .okOffered = true},
        SessionCase{.name = "OnlyTheChosenBoxIsOfferedWhileTyping",
                    .draws = drawsOf({kFirstBoard}),
                    .actions = Actions{Start(), Choose(2), Digit(2), Choose(7), Digit(3)},
                    .board = B::Typing,
                    .hint = H::Typing,
                    .marks = "..........",
                    .results = {},
                    .latestMisses = 0,
                    .okOffered = true,
                    .rows = {{2, 23, "23", ""}, {7, std::nullopt, "", ""}}},
        SessionCase{.name = "CorrectionsAreGradedAtOnceAndTheResultComesOnce",
                    .draws = drawsOf({kFirstBoard}),
                    .actions = Actions{Start()} + RightAnswersBut({1, 3, 8}) + Typed(1, 21) +
                               Typed(3, 11) + Typed(8, 99) + ClockAt(4, 10) + Grade() +
                               ClockAt(6, 0) + Typed(1, 20) + Typed(3, 101) + Typed(8, 98) +
                               Grade(),
                    .board = B::GradedSomeWrong,
                    .hint = H::Board,
                    .marks = "ooooooooxo",
                    .results = {R{3, 4, 10}},
                    .latestMisses = 1,
                    .okOffered = false,
                    .rows = {{8, 98, "98", "98"}}},
        SessionCase{.name = "LastCorrectionEndsTheTest",
                    .draws = drawsOf({kFirstBoard}),
                    .actions = Actions{Start()} + RightAnswersBut({4}) + Grade() + Typed(4, 50),
                    .board = B::GradedAllRight,
                    .hint = H::Board,
                    .marks = "oooooooooo",
                    .results = {R{1, 0, 0}},
                    .latestMisses = 0,
                    .okOffered = false,
                    .rows = {{4, 50, "50", "50"}}},
        SessionCase{
            .name = "ARightRowCannotBeChosenAgain",
            .draws = drawsOf({kFirstBoard}),
            .actions = Actions{Start()} + RightAnswersBut({4}) + Grade() + Choose(0) + Digit(7),
            .board = B::GradedSomeWrong,
            .hint = H::Board,
            .marks = "ooooxooooo",
            .results = {R{1, 0, 0}},
            .latestMisses = 1,
            .okOffered = false,
            .rows = {{0, 101, "101", "101"}}},
        SessionCase{.name = "TimeLimitGradesWhileTypingWithTheDigitsSoFar",
                    .draws = drawsOf({kFirstBoard}),
                    .actions = Actions{Start(), Choose(4), Digit(5), Tick(4, 59)} + Tick(5, 0),
                    .board = B::GradedSomeWrong,
                    .hint = H::Board,
                    .marks = "xxxxxxxxxx",
                    .results = {R{10, 5, 0}},
                    .latestMisses = 10,
                    .okOffered = false,
                    .rows = {{4, 5, "5", "5"}}},
        // A box chosen but not yet typed into keeps its former answer, shown blank.
        SessionCase{.name = "TimeLimitCountsAFreshEntryWithItsFormerAnswer",
                    .draws = drawsOf({kFirstBoard}),
                    .actions = Actions{Start()} + Typed(4, 50) + Choose(4) + Tick(5, 0),
                    .board = B::GradedSomeWrong,
                    .hint = H::Board,
                    .marks = "xxxxoxxxxx",
                    .results = {R{9, 5, 0}},
                    .latestMisses = 9,
                    .okOffered = false,
                    .rows = {{4, 50, "", ""}}},
        SessionCase{.name = "ClockStopsAtTheFirstGrading",
                    .draws = drawsOf({kFirstBoard}),
                    .actions = Actions{Start(), ClockAt(1, 0), Grade(), Tick(5, 0), Tick(6, 0)},
                    .board = B::GradedSomeWrong,
                    .hint = H::Board,
                    .marks = "xxxxxxxxxx",
                    .results = {R{10, 1, 0}},
                    .latestMisses = 10,
                    .okOffered = false},
        SessionCase{.name = "NoNewTestWhileAnswersAreWrong",
                    .draws = drawsOf({kFirstBoard}),
                    .actions = Actions{Start(), Start(), Grade(), Start()},
                    .board = B::GradedSomeWrong,
                    .hint = H::Board,
                    .marks = "xxxxxxxxxx",
                    .results = {R{10, 0, 0}},
                    .latestMisses = 10,
                    .okOffered = false},
        SessionCase{.name = "AnotherTestAfterAllRightStartsAfresh",
                    .draws = drawsOf({kFirstBoard, kSecondBoard}),
                    .actions = Actions{Start()} + RightAnswersBut({}) + Grade() + ClockAt(7, 0) +
                               Start(kTwoDigitAdditions, 10) + Typed(0, 22) + ClockAt(9, 30) +
                               Grade(),
                    .board = B::GradedSomeWrong,
                    .hint = H::Board,
                    .marks = "oxxxxxxxxx",
                    .results = {R{0, 0, 0}, R{9, 2, 30}},
                    .latestMisses = 9,
                    .okOffered = false,
                    .rows = {{0, 22, "22", "22"}, {3, std::nullopt, "", ""}}},
        SessionCase{.name = "HelpFollowsTheStage",
                    .draws = drawsOf({kFirstBoard}),
                    .actions = Actions{Help(), Start(), Choose(3)},
                    .board = B::Typing,
                    .hint = H::Typing,
                    .marks = "..........",
                    .results = {},
                    .latestMisses = 0,
                    .okOffered = false,
                    .rows = {},
                    .helpShown = true},
        SessionCase{.name = "HelpSwitchesOff",
                    .draws = {},
                    .actions = Actions{Help(), Help()},
                    .board = B::AfterLoad,
                    .hint = H::BeforeQuiz,
                    .marks = "..........",
                    .results = {},
                    .latestMisses = 0,
                    .okOffered = false},
        SessionCase{.name = "LoadingAgainLeavesNoTestAndNoHelp",
                    .draws = drawsOf({kFirstBoard}),
                    .actions = Actions{Help(), Start()} + RightAnswersBut({}) + Grade() + Load(),
                    .board = B::AfterLoad,
                    .hint = H::BeforeQuiz,
                    .marks = "..........",
                    .results = {R{0, 0, 0}},
                    .latestMisses = 0,
                    .okOffered = false}),
    [](const ::testing::TestParamInfo<SessionCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the keyboard

KeyboardStop BoxStop(int slot) { return {KeyboardStop::Place::AnswerBox, slot}; }
// Button stops carry no slot; 0 fills the field so they compare equal to what nextStop returns.
const KeyboardStop kGradeStop = {KeyboardStop::Place::GradeButton, 0};
const KeyboardStop kStartStop = {KeyboardStop::Place::StartButton, 0};

// A digit typed with the keyboard opens the keypad where a pupil means it and types there.
struct KeyCase {
    const char* name;
    Actions actions;
    BoardState board;
    int selectedSlot;  // the box typed into, when the keypad is open
    std::vector<SlotExpectation> rows;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class QuizSessionKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(QuizSessionKeys, DigitsGoWhereThePupilMeansThem) {
    const KeyCase& c = GetParam();
    // Every key case runs on the first board, so slot 0's answer 101 and the other answers apply.
    ScriptedSession scripted(drawsOf({kFirstBoard}));
    QuizSession& session = *scripted.session;
    run(session, *scripted.clock, c.actions);
    EXPECT_EQ(session.boardState(), c.board);
    // Which slot is selected, the typing hint and the OK button are checked only while the keypad
    // is open; in the other cases selectedSlot is ignored.
    if (c.board == BoardState::Typing) {
        EXPECT_EQ(session.selectedSlot(), c.selectedSlot);
        EXPECT_EQ(session.hintStage(), HintStage::Typing);
        EXPECT_TRUE(session.okOffered());
    }
    for (const SlotExpectation& slot : c.rows) {
        EXPECT_EQ(session.row(slot.slot).entered, slot.entered) << "slot " << slot.slot;
        EXPECT_EQ(session.row(slot.slot).boxText.toStdString(), slot.boxText)
            << "slot " << slot.slot;
    }
}

// With no box chosen, a digit goes to the first empty box: in the first case boxes 0 and 2 are
// filled, so 5 lands in box 1. In TheOpenKeypadKeepsItsBox, the keys 1, 2 and 3 are pressed with
// box 6, box 0 and no box chosen. All three go into box 6, which then holds 123. After grading,
// the first wrong box, 3, takes the digit.
INSTANTIATE_TEST_SUITE_P(
    Digits, QuizSessionKeys,
    ::testing::Values(
        KeyCase{"WithNoBoxChosenTheFirstEmptyBox",
                Actions{Start()} + Typed(0, 101) + Typed(2, 23) + Key(5),
                B::Typing,
                1,
                {{1, 5, "5", ""}, {2, 23, "23", ""}}},
        KeyCase{"TheChosenBox", {Start(), Key(7, 4)}, B::Typing, 4, {{4, 7, "7", ""}}},
        KeyCase{"AFilledChosenBoxIsTypedAfresh",
                Actions{Start()} + Typed(2, 45) + Key(3, 2),
                B::Typing,
                2,
                {{2, 3, "3", ""}}},
        // While the keypad is open only its box is typed into, wherever the focus stands.
        KeyCase{"TheOpenKeypadKeepsItsBox",
                {Start(), Key(1, 6), Key(2, 0), Key(3)},
                B::Typing,
                6,
                {{6, 123, "123", ""}, {0, std::nullopt, "", ""}}},
        KeyCase{"EnterAsOkThenTheNextDigitGoesOn",
                {Start(), Key(2), Key(0), Confirm(), Key(7)},
                B::Typing,
                1,
                {{0, 20, "20", ""}, {1, 7, "7", ""}}},
        KeyCase{"AfterGradingTheFirstWrongBox",
                Actions{Start()} + RightAnswersBut({3, 6}) + Grade() + Key(1),
                B::Typing,
                3,
                {{3, 1, "1", ""}}},
        // The focus cannot stand on a right row's mark; a stale slot is passed over.
        KeyCase{"AChosenRightBoxIsPassedOver",
                Actions{Start()} + RightAnswersBut({3, 6}) + Grade() + Key(1, 0),
                B::Typing,
                3,
                {{0, 101, "101", "101"}}},
        KeyCase{"EveryBoxFilledAndNoneChosenChangesNothing",
                Actions{Start()} + RightAnswersBut({}) + Key(4),
                B::Running,
                0,
                {{0, 101, "101", ""}}},
        KeyCase{"NothingBeforeATest", {Key(4, 0)}, B::AfterLoad, 0, {}},
        KeyCase{"NothingOnceAllAreRight",
                Actions{Start()} + RightAnswersBut({}) + Grade() + Key(4, 0),
                B::GradedAllRight,
                0,
                {{0, 101, "101", "101"}}},
        KeyCase{"NoKeyButADigit", {Start(), Key(10), Key(-1, 3)}, B::Running, 0, {}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Where the keyboard goes after an action: the next box that waits, then the button that
// carries the test on.
struct StopCase {
    const char* name;
    Actions actions;
    int fromSlot;
    KeyboardStop expected;
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class QuizSessionStops : public ::testing::TestWithParam<StopCase> {};

// nextStop is asked from the slot the keyboard is leaving, after all actions ran.
TEST_P(QuizSessionStops, TheKeyboardGoesToWhatComesNext) {
    const StopCase& c = GetParam();
    ScriptedSession scripted(drawsOf({kFirstBoard}));
    run(*scripted.session, *scripted.clock, c.actions);
    EXPECT_EQ(scripted.session->nextStop(c.fromSlot), c.expected);
}

// In PastFilledBoxes, leaving 2 with boxes 0, 2 and 3 filled lands on 4. In
// RoundToTheFirstEmptyBox, leaving 6 with only box 1 empty wraps round to 1. Once no box waits,
// the stop is the grade button while running, or the start button after the last correction.
INSTANTIATE_TEST_SUITE_P(
    Stops, QuizSessionStops,
    ::testing::Values(
        StopCase{"BeforeATestTheStartButton", {}, 0, kStartStop},
        StopCase{"AtTheStartTheFirstBox", {Start()}, 0, BoxStop(0)},
        StopCase{"AfterAnAnswerTheNextEmptyBox", Actions{Start()} + Typed(0, 101) + Typed(1, 20), 2,
                 BoxStop(2)},
        StopCase{"PastFilledBoxes", Actions{Start()} + Typed(0, 101) + Typed(2, 23) + Typed(3, 1),
                 2, BoxStop(4)},
        StopCase{"RoundToTheFirstEmptyBox", Actions{Start()} + RightAnswersBut({1}), 6, BoxStop(1)},
        StopCase{"EveryBoxFilledTheGradeButton", Actions{Start()} + RightAnswersBut({}), 0,
                 kGradeStop},
        StopCase{"WhileTypingTheChosenBox", {Start(), Choose(6), Digit(1)}, 0, BoxStop(6)},
        StopCase{"AfterGradingTheNextWrongBox",
                 Actions{Start()} + RightAnswersBut({3, 6}) + Grade(), 4, BoxStop(6)},
        StopCase{"AWrongCorrectionStaysWaiting",
                 Actions{Start()} + RightAnswersBut({3}) + Grade() + Typed(3, 5), 4, BoxStop(3)},
        StopCase{"AfterTheLastCorrectionTheStartButton",
                 Actions{Start()} + RightAnswersBut({3}) + Grade() + Typed(3, 101), 4, kStartStop}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

// The arrow keys between the boxes: two columns of five, marks passed over.
struct ArrowCase {
    const char* name;
    Actions actions;
    int from;
    Arrow arrow;
    int to;
};

void PrintTo(const ArrowCase& c, std::ostream* out) { *out << c.name; }

class QuizSessionArrows : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(QuizSessionArrows, MoveBetweenTheOfferedBoxes) {
    const ArrowCase& c = GetParam();
    ScriptedSession scripted(drawsOf({kFirstBoard}));
    run(*scripted.session, *scripted.clock, c.actions);
    // boxToward returns the slot an arrow reaches from a slot; where no move is possible it
    // returns the starting slot unchanged.
    EXPECT_EQ(scripted.session->boxToward(c.from, c.arrow), c.to);
}

// A running first board with every box empty, so all ten boxes are offered.
const Actions kRunning = {Start()};
// Graded with slots 1, 3 and 8 wrong: the other rows show marks.
const Actions kWrong138 = Actions{Start()} + RightAnswersBut({1, 3, 8}) + Grade();

// Slots 0 to 4 make the first column and 5 to 9 the second, so Right from 2 gives 7 and Down from
// 4 gives 5. Down and Up wrap between 9 and 0. With kWrong138 only boxes 1, 3 and 8 are offered:
// Down from 3 skips to 8, and Right from slot 1 reaches 8, the nearest line with a box in the
// other column.
INSTANTIATE_TEST_SUITE_P(
    Arrows, QuizSessionArrows,
    ::testing::Values(
        ArrowCase{"DownTheColumn", kRunning, 0, Arrow::Down, 1},
        ArrowCase{"DownIntoTheNextColumn", kRunning, 4, Arrow::Down, 5},
        ArrowCase{"DownFromTheLastToTheFirst", kRunning, 9, Arrow::Down, 0},
        ArrowCase{"UpFromTheFirstToTheLast", kRunning, 0, Arrow::Up, 9},
        ArrowCase{"UpIntoTheFormerColumn", kRunning, 5, Arrow::Up, 4},
        ArrowCase{"RightToTheSameLine", kRunning, 2, Arrow::Right, 7},
        ArrowCase{"LeftToTheSameLine", kRunning, 7, Arrow::Left, 2},
        ArrowCase{"NoColumnLeftOfTheFirst", kRunning, 2, Arrow::Left, 2},
        ArrowCase{"NoColumnRightOfTheSecond", kRunning, 7, Arrow::Right, 7},
        ArrowCase{"DownOverMarks", kWrong138, 3, Arrow::Down, 8},
        ArrowCase{"DownOverMarksRound", kWrong138, 8, Arrow::Down, 1},
        ArrowCase{"UpOverMarksRound", kWrong138, 1, Arrow::Up, 8},
        ArrowCase{"RightToTheNearestLineWithABox", kWrong138, 1, Arrow::Right, 8},
        ArrowCase{"LeftToTheNearestLineWithABox", kWrong138, 8, Arrow::Left, 3},
        ArrowCase{"WhileTypingOnlyTheChosenBox", {Start(), Choose(2), Digit(4)}, 2, Arrow::Down, 2},
        ArrowCase{"NoBoxBeforeATest", {}, 0, Arrow::Down, 0},
        ArrowCase{"NoSuchSlot", kRunning, 10, Arrow::Up, 10}),
    [](const ::testing::TestParamInfo<ArrowCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- rows, clock, refusals

TEST(QuizSessionRows, StartShowsTheDrawnProblemsWithTheirAnswers) {
    ScriptedSession scripted(drawsOf({kFirstBoard}));
    // Start returns true for a pattern and limit it accepts, and it draws this board at once.
    ASSERT_TRUE(scripted.session->start(kTwoDigitAdditions, 5));
    for (int slot = 0; slot < kSessionSlots; ++slot) {
        const auto index = static_cast<std::size_t>(slot);
        const SessionRow& row = scripted.session->row(slot);
        // Each row shows the drawn operands as decimal text with the plus text between them, and
        // carries their sum as its correct answer.
        EXPECT_EQ(row.problem.leftText, QString::number(kFirstBoard[index].first));
        EXPECT_EQ(row.problem.operatorText, domain::kPlusText);
        EXPECT_EQ(row.problem.rightText, QString::number(kFirstBoard[index].second));
        EXPECT_EQ(row.correctAnswer, kFirstAnswers[index]) << "slot " << slot;
    }
}

TEST(QuizSessionRows, AMixCanGiveTheAnswer101) {
    ScriptedSession scripted(kMixDraws);
    ASSERT_TRUE(scripted.session->start(kTwoDigitMix, 5));
    const SessionRow& addition = scripted.session->row(5);
    // The mix's addition 50 + 51 has the answer 101 as well, so an empty box counting as wrong
    // matters for mixes too.
    EXPECT_EQ(addition.problem, (domain::ShownProblem{"50", domain::kPlusText, "51"}));
    EXPECT_EQ(addition.correctAnswer, 101);
    EXPECT_EQ(scripted.session->row(0).problem,
              (domain::ShownProblem{"30", domain::kMinusText, "10"}));
}

// The score shown on the board belongs to the test it was got in.
TEST(QuizSessionRows, TheFirstResultLastsUntilTheNextTestOrLoad) {
    // Two boards, because the second Start draws a new one.
    ScriptedSession scripted(drawsOf({kFirstBoard, kSecondBoard}));
    QuizSession& session = *scripted.session;
    run(session, *scripted.clock, Actions{Start()} + RightAnswersBut({}) + Grade());
    EXPECT_EQ(session.firstResult(), (QuizResult{0, 0, 0}));
    // All right leaves the session between quizzes, so a new Start is accepted.
    EXPECT_TRUE(session.betweenQuizzes());
    ASSERT_TRUE(session.start(kTwoDigitAdditions, 5));
    EXPECT_FALSE(session.graded());
    // The new test clears the former result even before any grading.
    EXPECT_EQ(session.firstResult(), std::nullopt);
    run(session, *scripted.clock, {Grade()});
    // The second board is graded untouched with the clock never moved: ten misses at 0:00.
    EXPECT_EQ(session.firstResult(), (QuizResult{10, 0, 0}));
    session.load();
    EXPECT_EQ(session.firstResult(), std::nullopt);
    // load blanks the rows as well: slot 0 shows a default problem.
    EXPECT_EQ(session.row(0).problem, domain::ShownProblem{});
}

// What the clock shows: its text, the elapsed minutes and seconds, and whether it still runs.
struct ClockCase {
    const char* name;
    Actions actions;
    const char* shown;
    int minutes;
    int seconds;
    bool running;
};

void PrintTo(const ClockCase& c, std::ostream* out) { *out << c.name; }

class QuizSessionClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(QuizSessionClock, ReadsTheTimeOfDayUntilTheFirstGrading) {
    const ClockCase& c = GetParam();
    ScriptedSession scripted(drawsOf({kFirstBoard}));
    run(*scripted.session, *scripted.clock, c.actions);
    const ClockReading& reading = scripted.session->clockReading();
    EXPECT_EQ(reading.shownTime.toStdString(), c.shown);
    EXPECT_EQ(reading.elapsedMin, c.minutes);
    EXPECT_EQ(reading.elapsedSec, c.seconds);
    EXPECT_EQ(scripted.session->clockRunning(), c.running);
}

// The text is elapsed time as h:mm:ss, blank with no test. In GradingStopsItAtItsOwnTime, the tick
// at 1:00 shows 1:00 and the grading reads 1:20 itself. The tick at 3:00 after that changes
// nothing. A tick at exactly the five-minute limit stops the clock at 5:00.
INSTANTIATE_TEST_SUITE_P(
    Readings, QuizSessionClock,
    ::testing::Values(
        ClockCase{"BlankBeforeATest", {}, "", 0, 0, false},
        ClockCase{"ZeroAtTheStart", {Start()}, "0:00:00", 0, 0, true},
        ClockCase{"CountsWithTheTicks", {Start(), Tick(2, 35)}, "0:02:35", 2, 35, true},
        // The grading reads the clock itself: its time is the one handed on.
        ClockCase{"GradingStopsItAtItsOwnTime",
                  {Start(), Tick(1, 0), ClockAt(1, 20), Grade(), Tick(3, 0)},
                  "0:01:20",
                  1,
                  20,
                  false},
        ClockCase{
            "StopsAtTheLimit", {Start(kTwoDigitAdditions, 5), Tick(5, 0)}, "0:05:00", 5, 0, false},
        ClockCase{"LoadingBlanksIt", {Start(), Tick(0, 7), Load()}, "", 0, 0, false}),
    [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

TEST(QuizSessionClock, SleepsUntilTheNextWholeSecond) {
    ScriptedSession scripted(drawsOf({kFirstBoard}));
    // The start falls 250 ms past a whole second, so 750 ms remain to the next tick; at 1.999 s
    // only 1 ms remains.
    scripted.clock->time = QTime(10, 0, 0, 250);
    scripted.session->start(kTwoDigitAdditions, 5);
    EXPECT_EQ(scripted.session->msUntilNextTick(), 750);
    scripted.clock->time = QTime(10, 0, 1, 999);
    scripted.session->tick();
    EXPECT_EQ(scripted.session->msUntilNextTick(), 1);
}

// What no screen offers changes nothing: a number that is no pattern, a limit the clock never
// reaches, a box or key that does not exist.
TEST(QuizSessionRefusals, OutOfRangeInputsChangeNothing) {
    ScriptedSession scripted(drawsOf({kFirstBoard}));
    QuizSession& session = *scripted.session;
    // Pattern 99 and limits of 0 and 60 minutes are all refused, and none of them starts a test.
    EXPECT_FALSE(session.start(99, 5));
    EXPECT_FALSE(session.start(kTwoDigitAdditions, 0));
    EXPECT_FALSE(session.start(kTwoDigitAdditions, 60));
    EXPECT_EQ(session.boardState(), BoardState::AfterLoad);
    // Without a test, grade and tick both return no result.
    EXPECT_EQ(session.grade(), std::nullopt);
    EXPECT_EQ(session.tick(), std::nullopt);
    session.chooseBox(0);
    EXPECT_EQ(session.boardState(), BoardState::AfterLoad);

    ASSERT_TRUE(session.start(kTwoDigitAdditions, 5));
    // -1 and 10 lie just outside the slots 0 to 9: neither is offered, and choosing one keeps the
    // board running.
    for (int slot : {-1, 10}) {
        EXPECT_FALSE(session.boxOffered(slot));
        session.chooseBox(slot);
        EXPECT_EQ(session.boardState(), BoardState::Running);
    }
    session.chooseBox(3);
    // The digits -1 and 10 are ignored, so box 3 stays empty and OK is not offered.
    for (int digit : {-1, 10}) session.typeDigit(digit);
    EXPECT_EQ(session.row(3).entered, std::nullopt);
    EXPECT_FALSE(session.okOffered());
    // The refused starts drew nothing; only the accepted start used the board, and it used all of
    // it.
    EXPECT_EQ(scripted.source->remaining(), 0u);
}

}  // namespace
