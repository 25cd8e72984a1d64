#pragma once

#include <QColor>
#include <array>
#include <cstdint>

#include "app/ScreenWindow.h"
#include "layout/DesignLayout.h"
#include "results/NameEntry.h"
#include "results/RankingRecord.h"
#include "results/RankingTable.h"

class QLabel;
class QPushButton;

namespace layout {
class ShapeBox;
}

// The result screen's own variables. They live outside the window, so they
// outlast its close; Load sets each of them afresh.
struct Form3Variables {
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
class Form3 : public ScreenWindow {
  public:
    // What the pupil sees, from opening to leaving.
    enum class State {
        Naming,      // placed: "?" in the lit row, the keyboard, no way out yet
        Saved,       // the name is in the list and in the file; "もどる"
        SaveFailed,  // the list could not be saved, the old file stays; "もどる"
        NotPlaced,   // the window shrunk to the stored list and "もどる"
    };

    Form3(AppContext& app, Form3Variables& variables);

    void load() override;
    State state() const { return state_; }
    const Form3Variables& variables() const { return v_; }

    static const QColor kPlacedRowColour;
    // The outer size (frame included) of the window when the result is not placed.
    static constexpr int kShrunkOuterWidth = 7800;
    static constexpr int kShrunkOuterHeight = 6000;

    // Controls, by their design names, for the screen's handlers and tests.
    RankingTable table;                       // Label1..Label8, rows 1..10
    QLabel* Label9 = nullptr;                 // the score
    QLabel* Label10 = nullptr;                // the message
    QLabel* Label11 = nullptr;                // the name as typed
    QLabel* Label12 = nullptr;                // "なまえを　いれてください"
    QLabel* Label13 = nullptr;                // help text
    std::array<QPushButton*, 75> Command1{};  // the keys of the name keyboard
    QPushButton* Command2 = nullptr;          // "もどる": back to the graded board
    QPushButton* Command3 = nullptr;          // "OK": saves the name
    QPushButton* Command4 = nullptr;          // "やりなおし": clears the name
    layout::ShapeBox* Shape1 = nullptr;       // keyboard panel
    layout::ShapeBox* Shape2 = nullptr;       // right panel behind help and name

  protected:
    void closedFromFrame() override;

  private:
    void buildResultsArea();
    void buildNamePanel();
    void buildKeyboard();

    void applyState(State state);
    void setNameEntryVisible(bool visible);

    void command1Clicked(int index);
    void command2Clicked();
    void command3Clicked();
    void command4Clicked();

    void hinto();
    void bkesu();
    void hyouji();
    void hyouji2();
    void kaizou();

    Form3Variables& v_;
    State state_ = State::Naming;
    layout::DesignLayout layout_;
};
