// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "domain/QuizChoice.h"
#include "domain/QuizResult.h"
#include "domain/RankPlacement.h"
#include "domain/RankingRecord.h"
#include "domain/ResultSession.h"
#include "domain/SaveReport.h"
#include "screens/results/RankingTable.h"
#include "ui/DesignLayout.h"
#include "ui/ScreenWindow.h"

class QKeyEvent;
class QLabel;
class QPushButton;
namespace storage {
class ProgramFiles;
}  // namespace storage
namespace ui {
class ShapeBox;
}  // namespace ui

namespace screens {

// The result screen: the score, a message and the pattern's top-10 list; a
// pupil who reaches the list types a name on the hiragana keyboard and
// confirms it with "OK". Each opening shows a ResultSession of its own; the
// screen never reads or writes a list itself: it is given the stored list
// when it opens, announces the confirmed name and is told what became of
// saving it.
class ResultScreen : public ui::ScreenWindow {
    Q_OBJECT

  public:
    // The chosen pattern's list as stored now.
    using StoredListReader = std::function<domain::RankingList()>;

    // The result of the test just graded, placed in the list that readStoredList gives.
    ResultScreen(const storage::ProgramFiles& files, const domain::QuizChoice& choice,
                 const domain::QuizResult& result, StoredListReader readStoredList);

    void load() override;
    // What the pupil sees, from opening to leaving (not placed before the first opening).
    domain::ResultState state() const;
    // The opening's session; only valid once the screen has been loaded.
    const domain::ResultSession& session() const { return *session_; }

    // What became of saving the name announced by nameConfirmed.
    void showSaveReport(const domain::SaveReport& report);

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
    void nameConfirmed(const domain::NewResult& result, const QString& name);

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
    ui::ShapeBox* keyboardPanel = nullptr;
    ui::ShapeBox* namePanel = nullptr;  // behind the help text and the name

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

    const storage::ProgramFiles& files_;
    const domain::QuizChoice& choice_;
    const domain::QuizResult& result_;
    StoredListReader readStoredList_;
    std::optional<domain::ResultSession> session_;
    ui::DesignLayout layout_;
};

}  // namespace screens
