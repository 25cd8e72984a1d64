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
class Form2 : public ScreenWindow {
public:
    explicit Form2(AppContext& app);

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

    // Controls, by their design names, for the screen's handlers and tests.
    std::array<QLabel*, 12> Label1{};  // kind rows; lit while a pattern button is pointed at
    QMap<int, QPushButton*> Command2;  // pattern buttons, keyed by pattern number
    std::array<QPushButton*, 2> Command20{};  // layout: 800x600, 1024x768
    std::array<QLabel*, 4> Label2{};          // help lines
    QGroupBox* Frame1 = nullptr;              // test time options
    QRadioButton* Option1 = nullptr;          // 5 minutes
    QRadioButton* Option2 = nullptr;          // 10 minutes
    QRadioButton* Option3 = nullptr;          // 20 minutes
    QRadioButton* Option4 = nullptr;          // 30 minutes
    QPushButton* Command1 = nullptr;          // "おわり": ends the program
    QPushButton* Command3 = nullptr;          // "データ": data mode
    QPushButton* Command4 = nullptr;          // "テスト": test mode
    QPushButton* Command5 = nullptr;          // "使い方の説明": help lines on or off
    QLabel* Label3 = nullptr;                 // panel behind the layout buttons
    QLabel* Label4 = nullptr;                 // title, green face
    QLabel* Label5 = nullptr;                 // title, black shadow
    QLabel* Label6 = nullptr;                 // title, white edge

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

    void timeOptionClicked(int minutes);
    void setMode(std::int16_t mode, const QColor& background);
    void patternClicked(int index);
    void layoutClicked(int index);
    void helpClicked();
    void setumei();
    void resetRows();
    void lightRows(int patternNo);

    layout::DesignLayout layout_;
    std::array<layout::ShapeBox*, 24> Shape1{};  // row end caps
};
