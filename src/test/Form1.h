#pragma once

#include <QString>
#include <array>
#include <memory>

#include "app/ScreenRegistry.h"
#include "app/ScreenWindow.h"
#include "layout/DesignLayout.h"
#include "test/BoardState.h"
#include "test/TestClock.h"
#include "test/TestScreenVariables.h"

class QLabel;
class QPushButton;
class QTimer;

namespace layout {
class ShapeBox;
}

// The test screen: ten problems on a board, an answer box for each, the keypad that types into
// them, the clock, grading with the marks and the score, the help texts and the colour buttons.
// Its own variables live in a TestScreenVariables that outlasts the window.
class Form1 : public ScreenWindow {
  public:
    Form1(AppContext& app, std::shared_ptr<testscreen::TestScreenVariables> variables);

    void load() override;

    testscreen::BoardState boardState() const { return boardState_; }

    // The clock's tick: reads the time of day, shows and hands on the elapsed time, grades at
    // the time limit and sleeps until the next whole second.
    void Timer1Timer();

    static constexpr int kSlotCount = 10;

    // Controls, by their design names.
    std::array<layout::ShapeBox*, 12> Shape1{};  // 0..9 row bars, 10 keypad panel, 11 button panel
    std::array<QLabel*, kSlotCount> Label1{};    // left operand
    std::array<QLabel*, kSlotCount> Label2{};    // operator
    std::array<QLabel*, kSlotCount> Label3{};    // right operand
    std::array<QLabel*, kSlotCount> Label4{};    // "＝"
    std::array<QLabel*, kSlotCount> Label12{};   // the answer text left when the box is hidden
    std::array<QPushButton*, kSlotCount> Command1{};  // answer boxes
    std::array<QLabel*, kSlotCount> Image1{};         // marks of right answers
    std::array<QPushButton*, 10> Command2{};          // keypad keys for the digits 0..9
    QPushButton* Command4 = nullptr;                  // keypad OK key
    QLabel* Image2 = nullptr;                         // score picture
    layout::ShapeBox* Shape2 = nullptr;               // clock panel
    QLabel* Label5 = nullptr;                         // elapsed time
    QLabel* Label6 = nullptr;                         // "タイム"
    QPushButton* Command3 = nullptr;                  // "使い方の説明": help text on or off
    QPushButton* Command5 = nullptr;                  // "メニューへ"
    QPushButton* Command6 = nullptr;                  // start button
    QPushButton* Command7 = nullptr;                  // grade button
    std::array<QPushButton*, 14> Command8{};          // colour buttons
    QLabel* Label7 = nullptr;                         // help text
    QLabel* Label8 = nullptr;                         // help line
    QLabel* Label9 = nullptr;                         // title, white layer
    QLabel* Label10 = nullptr;                        // title, black shadow
    QLabel* Label11 = nullptr;                        // title, green face
    QTimer* Timer1 = nullptr;                         // clock tick

  protected:
    // Like "メニューへ" where that button is offered; during a test the frame does nothing.
    void closedFromFrame() override;

  private:
    void buildRows();
    void buildKeypad();
    void buildClockAndButtons();
    void buildColourButtons();
    void buildHelpAndTitle();
    void stackControls();

    void Command1Click(int index);
    void Command2Click(int index);
    void Command3Click();
    void Command4Click();
    void Command5Click();
    void Command6Click();
    void Command7Click();
    void Command8Click(int index);

    void syoukyo();
    void hyouji();
    void nyuhyou();
    void nyuiti();
    void hinto1();
    void kaizou();

    void showBoardState(testscreen::BoardState state);
    void showSelectedRow();
    void fillRows();
    void setHintStage(int stage);

    void startClock();
    void tickAt(const QTime& now);
    void stopClock();
    void showReading(const testscreen::ClockReading& reading);

    void setPicture(QPushButton* button, const QString& designPath);
    void setPicture(QLabel* image, const QString& designPath);

    std::shared_ptr<testscreen::TestScreenVariables> vars_;
    testscreen::BoardState boardState_ = testscreen::BoardState::AfterLoad;
    layout::DesignLayout layout_;
};

// Builds the test screen with its variables, which outlive every close of the screen.
ScreenRegistry::Factory form1Factory(AppContext& app);
ScreenRegistry::Factory form1Factory(AppContext& app,
                                     std::shared_ptr<testscreen::TestScreenVariables> variables);
