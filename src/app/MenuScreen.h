// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QMap>
#include <array>
#include <cstdint>

#include "app/ScreenWindow.h"
#include "layout/DesignLayout.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace layout {
class ShapeBox;
}

// The menu: the pupil picks a pattern, the test time, test or data mode and
// the layout; the hub every other screen starts from and returns to.
class MenuScreen : public ScreenWindow {
  public:
    explicit MenuScreen(AppContext& app);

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

    // The controls, for the screen's handlers and its tests.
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
    QPushButton* testButton = nullptr;  // "テスト"
    QPushButton* helpButton = nullptr;
    QLabel* layoutPanel = nullptr;  // behind the layout buttons
    // The title is three offset layers of one text.
    QLabel* titleFace = nullptr;
    QLabel* titleShadow = nullptr;
    QLabel* titleHighlight = nullptr;

    std::int16_t menuMode = 0;   // 0 test mode, 1 data mode
    std::int16_t helpState = 2;  // 1 help lines shown, 2 hidden

  protected:
    void closedFromFrame() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildKindTable();
    void buildPatternButtons();
    void buildRightColumn();
    void buildHelpAndTitle();
    // Names and descriptions for screen readers, from the captions the screen shows.
    void nameForScreenReader();
    void describePatternButtons();

    void timeOptionClicked(int minutes);
    void setMode(std::int16_t mode, const QColor& background);
    void patternClicked(int index);
    void layoutClicked(int index);
    void helpClicked();
    void showHelpLines();
    void resetRows();
    void lightRows(int patternNo);

    layout::DesignLayout layout_;
    std::array<layout::ShapeBox*, 24> rowEndCaps{};  // row end caps
};
