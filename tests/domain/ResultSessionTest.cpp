// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "domain/ResultMessages.h"
#include "domain/ResultSession.h"
#include "support/RankingLists.h"

namespace domain {

// Declared in namespace domain so that argument-dependent lookup finds it, letting gtest print a
// mismatched ResultState as its number.
std::ostream& operator<<(std::ostream& out, ResultState state) {
    return out << "result state " << static_cast<int>(state);
}

namespace {

using rankinglists::Entry;
using rankinglists::listOf;
using rankinglists::tenOf;

using domain::QuizResult;

// Fields go in the order misses, minutes, seconds; `resultOf(2, 4, 5)` is two misses at 4:05.
QuizResult resultOf(int misses, int minutes, int seconds) { return {misses, minutes, seconds}; }

// ---------------------------------------------------------------- the pupil's actions

struct Action {
    // Key presses a name-entry key, Clear empties the name, and Saved and Failed feed the session
    // a store's answer to a save.
    enum class Kind { Key, Clear, Saved, Failed } kind;
    int value = 0;  // the key, or the place the save really got
};

Action Key(int index) { return {Action::Kind::Key, index}; }
Action Clear() { return {Action::Kind::Clear, 0}; }
// The save succeeded with the result at `rank` of the list as then stored (0: it no longer
// places, others having saved better results meanwhile).
Action SavedAt(int rank) { return {Action::Kind::Saved, rank}; }
Action SaveFailed() { return {Action::Kind::Failed, 0}; }

// Turns a list of key indices into Key actions, so the table can spell a typed name as `Keys({kA,
// kI})`.
std::vector<Action> Keys(std::initializer_list<int> indices) {
    std::vector<Action> actions;
    for (int index : indices) actions.push_back(Key(index));
    return actions;
}

// Takes the first sequence by value and appends the second, so table rows can chain key runs,
// clears and saves with `+`.
std::vector<Action> operator+(std::vector<Action> first, const std::vector<Action>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

constexpr int kA = 0;       // "あ"
constexpr int kI = 1;       // "い"
constexpr int kBlank = 74;  // "　"

// What the store would report for a save that placed the result at `rank` of the stored list.
SaveReport savedReport(const ResultSession& session, int rank, const QString& name) {
    // Builds the report from the session's own stored list, not from a list changed by someone
    // else. So SavedAt(2) on the default list shows a default record at place 1 and the named
    // result at place 2. Rank 0 hands back the stored list untouched, as for a result that no
    // longer places.
    SaveReport report{true, static_cast<std::int16_t>(rank), session.storedList()};
    if (rank == 0) return report;
    report.list = placeResult(session.storedList(), report.rank, session.result());
    nameResult(report.list, report.rank, name);
    return report;
}

// Plays the actions in order against one session; each action sees the state the previous ones
// left.
void run(ResultSession& session, const std::vector<Action>& actions) {
    for (const Action& action : actions) {
        switch (action.kind) {
            case Action::Kind::Key:
                session.pressKey(action.value);
                break;
            case Action::Kind::Clear:
                session.clearName();
                break;
            case Action::Kind::Saved:
                // The name comes from `nameToSave()` at the moment of the save. With nothing
                // typed, an empty name goes in, and the "NoSaveWithoutAName" row expects the
                // session to stay in Naming.
                session.applySave(
                    savedReport(session, action.value, session.nameToSave().value_or(QString())));
                break;
            case Action::Kind::Failed:
                // A value-initialised report stands for a failed save.
                session.applySave(SaveReport{});
                break;
        }
    }
}

// ---------------------------------------------------------------- the table

struct ResultCase {
    // Each row gives a starting list, a result and the actions, followed by every observable the
    // test checks afterwards. `place` is empty when the result is not placed or the save failed.
    // `typedName` is what the keyboard holds, while `nameToSave` is empty before anything is typed
    // and again after a save is answered.
    const char* name;
    RankingList stored;
    QuizResult result;
    std::vector<Action> actions;
    ResultState state;
    std::optional<int> place;
    QString message;
    QString typedName;
    std::optional<QString> nameToSave;
    // The record the shown list holds at the place (when placed), and the list's first record.
    std::optional<RankingRecord> placedRecord;
    RankingRecord firstShown;
};

void PrintTo(const ResultCase& c, std::ostream* out) { *out << c.name; }

class ResultSessionTable : public ::testing::TestWithParam<ResultCase> {};

// The session is built fresh from the row for each run, so rows do not share state.
TEST_P(ResultSessionTable, OpeningKeysAndSavesLeadToTheState) {
    const ResultCase& c = GetParam();
    ResultSession session(c.stored, c.result);
    run(session, c.actions);

    EXPECT_EQ(session.state(), c.state);
    EXPECT_EQ(session.place(), c.place);
    EXPECT_EQ(session.message(), c.message);
    // The typed name survives a save, so Saved and SaveFailed rows still expect it here.
    EXPECT_EQ(session.nameEntry().enteredName(), c.typedName);
    EXPECT_EQ(session.nameToSave(), c.nameToSave);
    // Naming being offered and a way back being offered are checked against the state alone:
    // exactly one of them holds in every state.
    EXPECT_EQ(session.namingOffered(), c.state == ResultState::Naming);
    EXPECT_EQ(session.backOffered(), c.state != ResultState::Naming);
    // The stored list given at construction never changes through keys or saves; what a save
    // brings shows up only in `shownList()`.
    EXPECT_EQ(session.storedList(), c.stored);
    EXPECT_EQ(session.shownList()[0], c.firstShown);
    // The placed record is looked up at index place − 1, and only when the row expects both a
    // place and a record.
    if (c.placedRecord && c.place) {
        EXPECT_EQ(session.shownList()[static_cast<std::size_t>(*c.place - 1)], *c.placedRecord);
    }
}

const QString kCongratulations1 = QStringLiteral("おめでとう　 1ばんです。");
const QString kCongratulations2 = QStringLiteral("おめでとう　 2ばんです。");
const QString kMissedTheList = QStringLiteral("ざんねん・・・つぎはがんばりましょう。");
const QString kNearlyNinety = QStringLiteral("おしい！　９０てんまで　もうすこし。");
const QString kTryHarder = QStringLiteral("もうすこし　がんばりましょう。");
// Fourteen copies of the first key are the longest name the entry takes; the
// "FifteenthKeyChangesNothing" row adds a fifteenth key that must be ignored.
const QString kFourteen = QStringLiteral("ああああああああああああああ");

// Arguments follow RankingRecord's field order of name, minutes, seconds, score. This differs from
// the score-first order of the rankinglists entries.
RankingRecord rec(const char* name, std::int16_t minutes, std::int16_t seconds,
                  std::int16_t score) {
    return {QString::fromUtf8(name), minutes, seconds, score};
}

// For example, "TiesStayAboveTheNewResult" has one miss, which gives 90 points at 2:00. That beats
// neither 100 nor the 90 at 1:00, ties the 90 at 2:00, which stays above, and beats the 80, so it
// lands at place 4. In the last two rows, the first save answer wins and any later one is ignored.
// A failed first save leaves no place and the failure message even though SavedAt(1) follows.
INSTANTIATE_TEST_SUITE_P(
    Openings, ResultSessionTable,
    ::testing::Values(
        ResultCase{.name = "FullMarksOnAnEmptyListComeFirst",
                   .stored = defaultList(),
                   .result = resultOf(0, 2, 35),
                   .actions = {},
                   .state = ResultState::Naming,
                   .place = 1,
                   .message = kCongratulations1,
                   .typedName = {},
                   .nameToSave = std::nullopt,
                   .placedRecord = rec("?", 2, 35, 100),
                   .firstShown = rec("?", 2, 35, 100)},
        ResultCase{.name = "ZeroPointsOnAnEmptyListArePlacedToo",
                   .stored = defaultList(),
                   .result = resultOf(10, 30, 0),
                   .actions = {},
                   .state = ResultState::Naming,
                   .place = 1,
                   .message = kTryHarder,
                   .typedName = {},
                   .nameToSave = std::nullopt,
                   .placedRecord = rec("?", 30, 0, 0),
                   .firstShown = rec("?", 30, 0, 0)},
        ResultCase{.name = "EightyPlacedIsToldNinetyIsNear",
                   .stored = listOf({{100, 1, 0}}),
                   .result = resultOf(2, 3, 0),
                   .actions = {},
                   .state = ResultState::Naming,
                   .place = 2,
                   .message = kNearlyNinety,
                   .typedName = {},
                   .nameToSave = std::nullopt,
                   .placedRecord = rec("?", 3, 0, 80),
                   .firstShown = rec("r1", 1, 0, 100)},
        ResultCase{.name = "AFullListOfFasterResultsLeavesItOut",
                   .stored = tenOf({100, 1, 0}),
                   .result = resultOf(0, 1, 0),
                   .actions = Keys({kA}),
                   .state = ResultState::NotPlaced,
                   .place = std::nullopt,
                   .message = kMissedTheList,
                   .typedName = {},
                   .nameToSave = std::nullopt,
                   .placedRecord = std::nullopt,
                   .firstShown = rec("r1", 1, 0, 100)},
        ResultCase{.name = "TiesStayAboveTheNewResult",
                   .stored = listOf({{100, 1, 0}, {90, 1, 0}, {90, 2, 0}, {80, 0, 10}}),
                   .result = resultOf(1, 2, 0),
                   .actions = {},
                   .state = ResultState::Naming,
                   .place = 4,
                   .message = QStringLiteral("おめでとう　 4ばんです。"),
                   .typedName = {},
                   .nameToSave = std::nullopt,
                   .placedRecord = rec("?", 2, 0, 90),
                   .firstShown = rec("r1", 1, 0, 100)},
        ResultCase{.name = "TypedNameIsTheNameToSave",
                   .stored = defaultList(),
                   .result = resultOf(0, 2, 35),
                   .actions = Keys({kA, kI}),
                   .state = ResultState::Naming,
                   .place = 1,
                   .message = kCongratulations1,
                   .typedName = QStringLiteral("あい"),
                   .nameToSave = QStringLiteral("あい"),
                   .placedRecord = rec("?", 2, 35, 100),
                   .firstShown = rec("?", 2, 35, 100)},
        ResultCase{.name = "FifteenthKeyChangesNothing",
                   .stored = defaultList(),
                   .result = resultOf(0, 2, 35),
                   .actions = Keys({kA, kA, kA, kA, kA, kA, kA, kA, kA, kA, kA, kA, kA, kA, kI}),
                   .state = ResultState::Naming,
                   .place = 1,
                   .message = kCongratulations1,
                   .typedName = kFourteen,
                   .nameToSave = kFourteen,
                   .placedRecord = rec("?", 2, 35, 100),
                   .firstShown = rec("?", 2, 35, 100)},
        ResultCase{.name = "ClearingStartsTheNameAfresh",
                   .stored = defaultList(),
                   .result = resultOf(0, 2, 35),
                   .actions = Keys({kA, kA}) + std::vector<Action>{Clear()} + Keys({kI}),
                   .state = ResultState::Naming,
                   .place = 1,
                   .message = kCongratulations1,
                   .typedName = QStringLiteral("い"),
                   .nameToSave = QStringLiteral("い"),
                   .placedRecord = rec("?", 2, 35, 100),
                   .firstShown = rec("?", 2, 35, 100)},
        ResultCase{.name = "ANameOfBlanksIsAName",
                   .stored = defaultList(),
                   .result = resultOf(0, 2, 35),
                   .actions = Keys({kBlank}),
                   .state = ResultState::Naming,
                   .place = 1,
                   .message = kCongratulations1,
                   .typedName = QStringLiteral("　"),
                   .nameToSave = QStringLiteral("　"),
                   .placedRecord = rec("?", 2, 35, 100),
                   .firstShown = rec("?", 2, 35, 100)},
        ResultCase{.name = "NoSaveWithoutAName",
                   .stored = defaultList(),
                   .result = resultOf(0, 2, 35),
                   .actions = {SavedAt(1)},
                   .state = ResultState::Naming,
                   .place = 1,
                   .message = kCongratulations1,
                   .typedName = {},
                   .nameToSave = std::nullopt,
                   .placedRecord = rec("?", 2, 35, 100),
                   .firstShown = rec("?", 2, 35, 100)},
        ResultCase{.name = "SavedShowsTheNameAndEndsNaming",
                   .stored = defaultList(),
                   .result = resultOf(0, 2, 35),
                   .actions = Keys({kA, kI}) + std::vector<Action>{SavedAt(1)} + Keys({kA}),
                   .state = ResultState::Saved,
                   .place = 1,
                   .message = kCongratulations1,
                   .typedName = QStringLiteral("あい"),
                   .nameToSave = std::nullopt,
                   .placedRecord = rec("あい", 2, 35, 100),
                   .firstShown = rec("あい", 2, 35, 100)},
        // Another program saved a better result while the pupil was naming.
        ResultCase{.name = "SavedAtThePlaceReallyGot",
                   .stored = defaultList(),
                   .result = resultOf(0, 2, 35),
                   .actions = Keys({kA}) + std::vector<Action>{SavedAt(2)},
                   .state = ResultState::Saved,
                   .place = 2,
                   .message = kCongratulations2,
                   .typedName = QStringLiteral("あ"),
                   .nameToSave = std::nullopt,
                   .placedRecord = rec("あ", 2, 35, 100),
                   .firstShown = rec("", 59, 59, 0)},
        ResultCase{.name = "SavedButNoLongerPlaced",
                   .stored = defaultList(),
                   .result = resultOf(0, 2, 35),
                   .actions = Keys({kA}) + std::vector<Action>{SavedAt(0)},
                   .state = ResultState::Saved,
                   .place = std::nullopt,
                   .message = kMissedTheList,
                   .typedName = QStringLiteral("あ"),
                   .nameToSave = std::nullopt,
                   .placedRecord = std::nullopt,
                   .firstShown = rec("", 59, 59, 0)},
        ResultCase{.name = "AFailedSaveIsToldAndNotRetried",
                   .stored = defaultList(),
                   .result = resultOf(0, 2, 35),
                   .actions = Keys({kA}) + std::vector<Action>{SaveFailed(), SavedAt(1)},
                   .state = ResultState::SaveFailed,
                   .place = std::nullopt,
                   .message = kSaveFailedMessage,
                   .typedName = QStringLiteral("あ"),
                   .nameToSave = std::nullopt,
                   .placedRecord = std::nullopt,
                   .firstShown = rec("", 59, 59, 0)},
        ResultCase{.name = "SavedOnlyOnce",
                   .stored = defaultList(),
                   .result = resultOf(0, 2, 35),
                   .actions = Keys({kA}) + std::vector<Action>{SavedAt(1), SaveFailed()},
                   .state = ResultState::Saved,
                   .place = 1,
                   .message = kCongratulations1,
                   .typedName = QStringLiteral("あ"),
                   .nameToSave = std::nullopt,
                   .placedRecord = rec("あ", 2, 35, 100),
                   .firstShown = rec("あ", 2, 35, 100)}),
    [](const ::testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.name); });

// Two misses give 80 points. 80 loses to the 100 but beats the 70, so `newList` holds the result
// at index 1 named "?". The old second record moves to index 2 and the old ninth to index 9, so
// the old tenth drops out.
TEST(ResultSessionOpening, ScoreLineAndTheListsAsPlaced) {
    const RankingList stored = listOf({{100, 1, 0}, {70, 9, 0}});
    const ResultSession session(stored, resultOf(2, 4, 5));
    EXPECT_EQ(session.score(), 80);
    // The score is padded to three characters, so 80 shows with a leading space.
    EXPECT_EQ(session.scoreText(), QStringLiteral(" 80　てんです。"));
    EXPECT_EQ(session.result().minutes, 4);
    EXPECT_EQ(session.result().seconds, 5);
    // The records below the place move down one; the last falls out.
    EXPECT_EQ(session.newList()[0], stored[0]);
    EXPECT_EQ(session.newList()[1], rec("?", 4, 5, 80));
    EXPECT_EQ(session.newList()[2], stored[1]);
    EXPECT_EQ(session.newList()[9], stored[8]);
}

}  // namespace
}  // namespace domain
