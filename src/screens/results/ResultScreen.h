// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <array>
#include <cstdint>

#include "domain/NameEntry.h"
#include "domain/RankPlacement.h"
#include "domain/RankingRecord.h"
#include "domain/TestChoice.h"
#include "domain/TestResult.h"
#include "screens/results/RankingTable.h"
#include "ui/DesignLayout.h"
#include "ui/ScreenWindow.h"

class QKeyEvent;
class QLabel;
class QPushButton;
class ProgramFiles;

namespace layout {
class ShapeBox;
}

// The result screen's own variables. They live outside the window, so they
// outlast its close; Load sets each of them afresh.
struct ResultScreenVariables {
    std::int16_t resultScore = 0;  // 100 less 10 per wrong answer
    std::int16_t newRank = 0;      // place 1..10 of the new result, 0 when not placed
    bool rankFound = false;        // the place has been decided
    results::RankingList storedList = results::defaultList();  // the pattern's list as read
    results::RankingList newList = results::defaultList();     // with the new result placed
    results::NameEntry nameEntry;                              // the name being typed
};

// The result screen: the score, a message and the pattern's top-10 list; a
// pupil who reaches the list types a name on the hiragana keyboard and saves
// it with "OK".
class ResultScreen : public ScreenWindow {
    Q_OBJECT

  public:
    // What the pupil sees, from opening to leaving.
    enum class State {
        Naming,      // placed: "?" in the lit row, the keyboard, no way out yet
        Saved,       // the name is in the list and in the file; "もどる"
        SaveFailed,  // the list could not be saved, the old file stays; "もどる"
        NotPlaced,   // the window shrunk to the stored list and "もどる"
    };

    // The result of the test just graded, placed in the chosen pattern's list in listsFolder.
    ResultScreen(const ProgramFiles& files, const QString& listsFolder,
                 const domain::TestChoice& choice, const domain::TestResult& result,
                 ResultScreenVariables& variables);

    void load() override;
    State state() const { return state_; }
    const ResultScreenVariables& variables() const { return v_; }

    static const QColor kPlacedRowColour;
    // The outer size (frame included) of the window when the result is not placed.
    static constexpr int kShrunkOuterWidth = 7800;
    static constexpr int kShrunkOuterHeight = 6000;

    // The controls, for the screen's handlers and its tests.
    RankingTable table;
    QLabel* scoreLabel = nullptr;
    QLabel* messageLabel = nullptr;
    QLabel* typedNameLabel = nullptr;
    QLabel* namePrompt = nullptr;  // "なまえを　いれてください"
    QLabel* helpText = nullptr;
    std::array<QPushButton*, 75> nameKeys{};  // by key index 0..74
    QPushButton* backButton = nullptr;        // "もどる": back to the graded board
    QPushButton* okButton = nullptr;          // "OK": saves the name
    QPushButton* clearNameButton = nullptr;   // "やりなおし"
    layout::ShapeBox* keyboardPanel = nullptr;
    layout::ShapeBox* namePanel = nullptr;  // behind the help text and the name

  signals:
    // "もどる": back to the graded board.
    void backRequested();
    // The name is saved (or the save failed): the window is to be shown anew at its new size.
    void nameSaved();

  protected:
    void closedFromFrame() override;
    // While the name can be typed, Enter presses "OK".
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildResultsArea();
    void buildNamePanel();
    void buildKeyboard();
    // Names and descriptions for screen readers, from the keys' own captions.
    void nameForScreenReader();

    void applyState(State state);
    void setNameEntryVisible(bool visible);

    void nameKeyClicked(int index);
    void backClicked();
    void okClicked();
    void clearNameClicked();

    void showHelpText();
    void hideNameEntry();
    void showNewList();
    void showStoredList();
    void applyLayout();
    results::NewResult newResult() const;

    const ProgramFiles& files_;
    const QString listsFolder_;
    const domain::TestChoice& choice_;
    const domain::TestResult& result_;
    ResultScreenVariables& v_;
    State state_ = State::Naming;
    layout::DesignLayout layout_;
};
