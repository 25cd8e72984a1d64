// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QMap>
#include <array>
#include <cstdint>

#include "domain/QuizChoice.h"
#include "ui/DesignLayout.h"
#include "ui/ScreenWindow.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
namespace ui {
class ShapeBox;
}  // namespace ui

namespace screens {

// The menu: the pupil picks a pattern, the test time, test or data mode and
// the layout; the hub every other screen starts from and returns to. It reads the choice as it
// stands and announces every change; the program's flow keeps it.
class MenuScreen : public ui::ScreenWindow {
    Q_OBJECT

  public:
    explicit MenuScreen(const domain::QuizChoice& choice);

    void load() override;

    // The rows that a pattern button lies over, first and last.
    struct RowSpan {
        int first;
        int last;
    };
    static RowSpan rowsOf(int patternNo);

    static const QColor kEvenRowColour;
    static const QColor kOddRowColour;
    static const QColor kLitRowColour;
    static const QColor kDataModeColour;
    static const QColor kChosenLayoutColour;

    domain::MenuMode mode() const { return mode_; }

  signals:
    // A pattern button in test mode, and in data mode.
    void quizChosen(int patternNo);
    void topTenChosen(int patternNo);
    void timeChosen(int minutes);
    void layoutChosen(domain::LayoutSize size);
    // "おわり", or the window closed from its frame.
    void endRequested();

  protected:
    void closedFromFrame() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The controls; tests find them by their object names ("dataButton", "patternButtons(105)"
    // by pattern number, "kindRows(3)").
    std::array<QLabel*, 12> kindRows{};           // lit while a pattern button is pointed at
    QMap<int, QPushButton*> patternButtons;       // keyed by pattern number
    std::array<QPushButton*, 2> layoutButtons{};  // 800x600, 1024x768
    std::array<QLabel*, 4> helpLines{};
    QGroupBox* timeFrame = nullptr;
    QRadioButton* fiveMinutesOption = nullptr;
    QRadioButton* tenMinutesOption = nullptr;
    QRadioButton* twentyMinutesOption = nullptr;
    QRadioButton* thirtyMinutesOption = nullptr;
    QPushButton* endButton = nullptr;   // "おわり"
    QPushButton* dataButton = nullptr;  // "データ"
    QPushButton* quizButton = nullptr;  // "テスト"
    QPushButton* helpButton = nullptr;
    QLabel* layoutPanel = nullptr;  // behind the layout buttons
    // The title is three offset layers of one text.
    QLabel* titleFace = nullptr;
    QLabel* titleShadow = nullptr;
    QLabel* titleHighlight = nullptr;

    // Where the keyboard starts at every opening: the first kind's button.
    QWidget* firstFocus() const;

    void buildKindTable();
    void buildPatternButtons();
    void buildRightColumn();
    void buildHelpAndTitle();
    // Names and descriptions for screen readers, from the captions the screen shows.
    void nameForScreenReader();
    void describePatternButtons();
    void orderForKeyboard();
    void showChoiceChecked(domain::LayoutSize size);

    void timeOptionClicked(int minutes);
    void setMode(domain::MenuMode mode, const QColor& background);
    void patternClicked(int index);
    void layoutClicked(int index);
    void helpClicked();
    void showHelpLines();
    void resetRows();
    void lightRows(int patternNo);

    const domain::QuizChoice& choice_;
    domain::MenuMode mode_ = domain::MenuMode::Quiz;
    bool helpShown_ = false;
    ui::DesignLayout layout_;
    std::array<ui::ShapeBox*, 24> rowEndCaps{};  // row end caps
};

}  // namespace screens
