// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "domain/RankPlacement.h"
#include "domain/RankingRecord.h"
#include "domain/ResultSession.h"
#include "domain/SaveReport.h"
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

// The result screen: the score, a message and the pattern's top-10 list; a
// pupil who reaches the list types a name on the hiragana keyboard and
// confirms it with "OK". Each opening shows a ResultSession of its own; the
// screen never reads or writes a list itself: it is given the stored list
// when it opens, announces the confirmed name and is told what became of
// saving it.
class ResultScreen : public ScreenWindow {
    Q_OBJECT

  public:
    // The chosen pattern's list as stored now.
    using StoredListReader = std::function<results::RankingList()>;

    // The result of the test just graded, placed in the list that readStoredList gives.
    ResultScreen(const ProgramFiles& files, const domain::TestChoice& choice,
                 const domain::TestResult& result, StoredListReader readStoredList);

    void load() override;
    // What the pupil sees, from opening to leaving (not placed before the first opening).
    results::ResultState state() const;
    // The opening's session; only valid once the screen has been loaded.
    const results::ResultSession& session() const { return *session_; }

    // What became of saving the name announced by nameConfirmed.
    void showSaveReport(const results::SaveReport& report);

    static const QColor kPlacedRowColour;
    // The outer size (frame included) of the window when the result is not placed.
    static constexpr int kShrunkOuterWidth = 7800;
    static constexpr int kShrunkOuterHeight = 6000;

  signals:
    // "もどる": back to the graded board.
    void backRequested();
    // "OK" with a name typed for a placed result, at most once an opening: the result is to be
    // saved under the name, and what became of it handed to showSaveReport. The window is then
    // to be shown anew at its new size.
    void nameConfirmed(const results::NewResult& result, const QString& name);

  protected:
    void closedFromFrame() override;
    // While the name can be typed, Enter presses "OK".
    void keyPressEvent(QKeyEvent* event) override;
    // The arrow keys on a name key move over the keyboard as its keys stand.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The controls; tests find them by their object names ("okButton", "nameKeys(3)").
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

    void buildResultsArea();
    void buildNamePanel();
    void buildKeyboard();
    // Names and descriptions for screen readers, from the keys' own captions.
    void nameForScreenReader();

    // Shows the session's state as a whole: exactly one row of the state table.
    void showSession();
    void setNameEntryVisible(bool visible);
    // The keyboard starts where the pupil goes on: the first name key while a name is typed,
    // "もどる" once that is offered.
    void focusFirstControl();

    void nameKeyClicked(int index);
    void backClicked();
    void okClicked();
    void clearNameClicked();

    void showHelpText();
    void applyLayout();

    const ProgramFiles& files_;
    const domain::TestChoice& choice_;
    const domain::TestResult& result_;
    StoredListReader readStoredList_;
    std::optional<results::ResultSession> session_;
    layout::DesignLayout layout_;
};
