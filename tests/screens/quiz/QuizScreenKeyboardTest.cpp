// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAccessible>
#include <QtTest>

#include "support/QuizScreenHarness.h"

using domain::BoardState;

// The quiz screen by keyboard: digits open the keypad where the pupil means them, Enter goes on
// to the next box, the arrows move over the board, and after every action the keyboard stands
// on a control the pupil sees.
class QuizScreenKeyboardTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QuizScreenHarness> program;
    screens::QuizScreen* screen() const { return program->screen(); }

    // A key goes where the keyboard sends it: to the screen's focused control.
    void press(Qt::Key key) {
        QWidget* focused = screen()->focusWidget();
        QTest::keyClick(focused != nullptr ? focused : screen(), key);
    }
    void typeNumber(int number) {
        for (QChar digit : QString::number(number)) {
            press(static_cast<Qt::Key>(Qt::Key_0 + digit.digitValue()));
        }
    }
    QString focused() const {
        const QWidget* control = screen()->focusWidget();
        if (control == nullptr) return QStringLiteral("<none>");
        if (!control->isVisibleTo(screen())) return control->objectName() + " (hidden)";
        return control->objectName();
    }
    bool activate(QWidget* window) {
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    }

    // One pupil's action, as a step of a table row:
    //   "click NAME"        a click on the control of that object name
    //   "keys N"            the digits of the number, then Enter, on the keyboard
    //   "right S"/"wrong S" the right (a wrong) answer in the box of slot S, by the mouse
    //   "right all but S,T" the right answer in every other box, by the mouse
    //   "leave results"     back from the result screen, naming a placed result first
    //   "time limit"        the clock's tick at the end of the test time
    bool act(const QString& step) {
        const QStringList words = step.split(QLatin1Char(' '));
        const QString& verb = words.front();
        if (verb == QLatin1String("click"))
            return pupilClicks(control<QWidget>(screen(), words[1]));
        if (verb == QLatin1String("keys")) {
            typeNumber(words[1].toInt());
            press(Qt::Key_Return);
            return true;
        }
        if (verb == QLatin1String("right") || verb == QLatin1String("wrong")) {
            const bool right = verb == QLatin1String("right");
            if (words[1] != QLatin1String("all")) {
                const int slot = words[1].toInt();
                return typeAnswer(screen(), slot,
                                  right ? program->correct(slot) : program->wrong(slot));
            }
            const QStringList skipped = words.size() > 3 ? words[3].split(',') : QStringList();
            for (int slot = 0; slot < screens::QuizScreen::kSlotCount; ++slot) {
                if (skipped.contains(QString::number(slot))) continue;
                if (!typeAnswer(screen(), slot, program->correct(slot))) return false;
            }
            return true;
        }
        if (step == QLatin1String("leave results")) return leaveResults(*program);
        if (step == QLatin1String("time limit")) return program->tickAt(QTime(10, 30, 0));
        qWarning("no such step: %s", qPrintable(step));
        return false;
    }

  private slots:
    void init() {
        program = std::make_unique<QuizScreenHarness>();
        program->open();
        QVERIFY(activate(screen()));
    }
    void cleanup() { program.reset(); }

    // Digits typed with no box chosen go to the first empty box, and with one chosen to that
    // box; the keypad opens there as a click would; Enter is OK and goes on to the next box
    // that is still empty.
    void digitsOpenTheKeypadWhereThePupilMeans() {
        press(Qt::Key_Space);  // "はじめ"
        QCOMPARE(focused(), QStringLiteral("answerBoxes(0)"));
        QVERIFY(act(QStringLiteral("right 1")));
        control<QPushButton>(screen(), "gradeButton")->setFocus(Qt::TabFocusReason);
        press(Qt::Key_4);
        QCOMPARE(boardMismatches(screen(), {BoardState::Typing, 0}), QString());
        QCOMPARE(control<QPushButton>(screen(), "answerBoxes", 0)->text(), QStringLiteral("4"));
        QCOMPARE(focused(), QStringLiteral("answerBoxes(0)"));
        press(Qt::Key_2);
        QCOMPARE(program->entered(0), std::optional<int>(42));
        press(Qt::Key_Enter);
        QCOMPARE(boardMismatches(screen(), {BoardState::Running}), QString());
        // Box 1 holds an answer: on to box 2.
        QCOMPARE(focused(), QStringLiteral("answerBoxes(2)"));

        // A chosen box takes the digits, also one already answered.
        control<QPushButton>(screen(), "answerBoxes", 1)->setFocus(Qt::TabFocusReason);
        press(Qt::Key_7);
        QCOMPARE(boardMismatches(screen(), {BoardState::Typing, 1}), QString());
        QCOMPARE(program->entered(1), std::optional<int>(7));
        press(Qt::Key_Return);
        QCOMPARE(focused(), QStringLiteral("answerBoxes(2)"));

        // Enter before a digit does nothing: OK is not offered yet.
        press(Qt::Key_Space);
        QCOMPARE(screen()->boardState(), BoardState::Typing);
        press(Qt::Key_Return);
        QCOMPARE(screen()->boardState(), BoardState::Typing);
        QCOMPARE(focused(), QStringLiteral("answerBoxes(2)"));
    }

    // Up and down through the ten boxes, left and right between the two columns of five;
    // after grading the marks are passed over.
    void arrowsMoveBetweenTheBoxes() {
        press(Qt::Key_Space);
        const QList<std::pair<Qt::Key, QString>> walk = {
            {Qt::Key_Down, "answerBoxes(1)"},  {Qt::Key_Right, "answerBoxes(6)"},
            {Qt::Key_Up, "answerBoxes(5)"},    {Qt::Key_Up, "answerBoxes(4)"},
            {Qt::Key_Right, "answerBoxes(9)"}, {Qt::Key_Down, "answerBoxes(0)"},
            {Qt::Key_Left, "answerBoxes(0)"},  {Qt::Key_Up, "answerBoxes(9)"}};
        for (const auto& [key, expected] : walk) {
            press(key);
            QCOMPARE(focused(), expected);
        }
        // The arrow's box takes the digits.
        press(Qt::Key_8);
        QCOMPARE(boardMismatches(screen(), {BoardState::Typing, 9}), QString());

        press(Qt::Key_Return);
        QVERIFY(act(QStringLiteral("right all but 3,8")));
        QVERIFY(act(QStringLiteral("click gradeButton")));
        QVERIFY(act(QStringLiteral("leave results")));
        QVERIFY(activate(screen()));
        QCOMPARE(focused(), QStringLiteral("answerBoxes(3)"));
        for (const auto& [key, expected] :
             QList<std::pair<Qt::Key, QString>>{{Qt::Key_Down, "answerBoxes(8)"},
                                                {Qt::Key_Down, "answerBoxes(3)"},
                                                {Qt::Key_Right, "answerBoxes(8)"},
                                                {Qt::Key_Left, "answerBoxes(3)"}}) {
            press(key);
            QCOMPARE(focused(), expected);
        }
    }

    // After every action the focus stands on a control the pupil sees, where the test goes on.
    void focusAfterEveryAction_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("expected");
        QTest::newRow("opened") << QStringList{} << "startButton";
        QTest::newRow("a test started") << QStringList{"click startButton"} << "answerBoxes(0)";
        QTest::newRow("a box clicked")
            << QStringList{"click startButton", "click answerBoxes(3)"} << "answerBoxes(3)";
        QTest::newRow("a keypad key clicked")
            << QStringList{"click startButton", "click answerBoxes(3)", "click digitKeys(5)"}
            << "digitKeys(5)";
        QTest::newRow("OK clicked")
            << QStringList{"click startButton", "right 3"} << "answerBoxes(4)";
        QTest::newRow("Enter after the first answer")
            << QStringList{"click startButton", "keys 12"} << "answerBoxes(1)";
        QTest::newRow("OK on the last empty box")
            << QStringList{"click startButton", "right all but 4", "right 4"} << "gradeButton";
        QTest::newRow("help switched on")
            << QStringList{"click startButton", "click helpButton"} << "helpButton";
        QTest::newRow("graded and back from the results")
            << QStringList{"click startButton", "right all but 2,6", "click gradeButton",
                           "leave results"}
            << "answerBoxes(2)";
        QTest::newRow("a correction still wrong")
            << QStringList{"click startButton", "right all but 2,6", "click gradeButton",
                           "leave results", "wrong 2"}
            << "answerBoxes(6)";
        QTest::newRow("the last correction")
            << QStringList{"click startButton", "right all but 2", "click gradeButton",
                           "leave results", "right 2"}
            << "startButton";
        QTest::newRow("all right at once")
            << QStringList{"click startButton", "right all", "click gradeButton", "leave results"}
            << "startButton";
        QTest::newRow("a new test")
            << QStringList{"click startButton", "right all", "click gradeButton", "leave results",
                           "click startButton"}
            << "answerBoxes(0)";
        QTest::newRow("the time limit while typing")
            << QStringList{"click startButton", "click answerBoxes(4)", "click digitKeys(1)",
                           "time limit", "leave results"}
            << "answerBoxes(0)";
    }

    void focusAfterEveryAction() {
        QFETCH(QStringList, steps);
        QFETCH(QString, expected);
        for (const QString& step : steps) QVERIFY2(act(step), qPrintable(step));
        QCOMPARE(program->status(app::ScreenId::Quiz), app::ScreenRegistry::Status::Visible);
        QVERIFY(activate(screen()));
        QCOMPARE(focused(), expected);
        // A screen reader is told the same control.
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(screen());
        QAccessibleInterface* focus = window->focusChild();
        QVERIFY(focus != nullptr);
        QCOMPARE(focus->object(), screen()->focusWidget());
        QVERIFY(focus->state().focused);
    }
};

QTEST_MAIN(QuizScreenKeyboardTest)
#include "QuizScreenKeyboardTest.moc"
