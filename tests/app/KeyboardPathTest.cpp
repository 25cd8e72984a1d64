// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QWindow>
#include <QtTest>
#include <memory>

#include "app/StartUp.h"
#include "screens/menu/MenuScreen.h"
#include "screens/results/ResultScreen.h"
#include "storage/RankingStore.h"
#include "storage/ShiftJis.h"
#include "support/ProblemsTestSupport.h"
#include "support/QuizScreenHarness.h"

namespace {

const QByteArray kEmptyEntryBytes("\r\n 59 \r\n 59 \r\n 0 \r\n");

// A keyboard and nothing else: every key goes in where a real one does, to the window that has
// the keyboard, which hands it to its focused control; every key is counted.
class Keyboard {
  public:
    bool press(Qt::Key key) {
        // On a real desktop the window manager gives a window just shown the keyboard a moment
        // later; a person waits for it to come up before typing, and so does this keyboard.
        if (!QTest::qWaitFor([] { return QGuiApplication::focusWindow() != nullptr; }, 5000)) {
            qWarning("no window has the keyboard");
            return false;
        }
        QWindow* target = QGuiApplication::focusWindow();
        QTest::keyClick(target, key);
        ++presses_;
        return true;
    }
    bool press(Qt::Key key, int times) {
        for (int k = 0; k < times; ++k) {
            if (!press(key)) return false;
        }
        return true;
    }
    bool typeNumber(int number) {
        for (QChar digit : QString::number(number)) {
            if (!press(static_cast<Qt::Key>(Qt::Key_0 + digit.digitValue()))) return false;
        }
        return true;
    }
    int presses() const { return presses_; }

  private:
    int presses_ = 0;
};

}  // namespace

// A whole test by keyboard, as a pupil without a mouse takes it: from the menu through ten
// answers and the grading to a name saved in the list, counted in key presses.
class KeyboardPathTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QuizScreenHarness> program;
    Keyboard keyboard;

    // The window has the keyboard, on one of its controls that the pupil sees; a screen reader
    // is told the same control, and told that it has the focus.
    static void expectKeyboardOn(QWidget* window, const char* controlName) {
        QVERIFY(window != nullptr);
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* focused = qobject_cast<QWidget*>(window->windowHandle()->focusObject());
        QVERIFY(focused != nullptr && focused != window);
        QVERIFY(focused->isVisible());
        QCOMPARE(focused->objectName(), QLatin1String(controlName));
        QCOMPARE(QApplication::focusWidget(), focused);
        QAccessibleInterface* focusChild =
            QAccessible::queryAccessibleInterface(window)->focusChild();
        QVERIFY(focusChild != nullptr);
        QCOMPARE(focusChild->object(), focused);
        QVERIFY(focusChild->state().focused);
    }

  private slots:
    void init() {
        program = std::make_unique<QuizScreenHarness>();
        storage::RankingStore(program->folder.path()).createMissing();
        app::startProgram(program->app);
        // The start-up installs the program's own test session; this test's has a scripted clock
        // and a scripted board of the first kind (t u + 10 - u): the ten answers 20 to 90, 20
        // and 30, two digits each, so that the count of keys is the same on every run.
        program->useScriptedBoard({1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 1, 2, 2, 3});
        keyboard = Keyboard();
    }
    void cleanup() { program.reset(); }

    void wholeQuizToASavedName() {
        // The menu opens on the first kind's button; Space opens its test.
        auto* menu = program->screen<screens::MenuScreen>(app::ScreenId::Menu);
        expectKeyboardOn(menu, "patternButtons(0)");
        QVERIFY(keyboard.press(Qt::Key_Space));
        screens::QuizScreen* test = program->screen();
        expectKeyboardOn(test, "startButton");

        // "はじめ", then each answer as digits and Enter: the keyboard goes on to the next box by
        // itself, and after the last one to the grade button.
        program->clock->time = QTime(10, 0, 0);
        QVERIFY(keyboard.press(Qt::Key_Space));
        const int toStart = keyboard.presses();
        for (int slot = 0; slot < screens::QuizScreen::kSlotCount; ++slot) {
            QCOMPARE(program->correct(slot), slot < 8 ? 20 + 10 * slot : 20 + 10 * (slot - 8));
            QCOMPARE(test->focusWidget()->objectName(), indexedControlName("answerBoxes", slot));
            QVERIFY(keyboard.typeNumber(program->correct(slot)));
            QVERIFY(keyboard.press(Qt::Key_Return));
            QCOMPARE(program->entered(slot), std::optional<int>(program->correct(slot)));
        }
        const int forAnswers = keyboard.presses() - toStart;
        expectKeyboardOn(test, "gradeButton");
        program->clock->time = QTime(10, 2, 35);
        QVERIFY(keyboard.press(Qt::Key_Return));
        const int toGrade = keyboard.presses();
        QCOMPARE(program->app.lastResult.misses, 0);

        // The result reaches the list: the keyboard starts on "あ". The arrows move over the
        // keys as they stand, Space types the key, Enter is "OK".
        auto* results = program->screen<screens::ResultScreen>(app::ScreenId::Result);
        expectKeyboardOn(results, "nameKeys(0)");
        QVERIFY(keyboard.press(Qt::Key_Left, 3));  // あ か さ た
        QVERIFY(keyboard.press(Qt::Key_Space));
        QVERIFY(keyboard.press(Qt::Key_Left, 5));  // な は ま や ら
        QVERIFY(keyboard.press(Qt::Key_Down, 4));  // り る れ ろ
        QVERIFY(keyboard.press(Qt::Key_Space));
        QVERIFY(keyboard.press(Qt::Key_Right, 8));  // back to the あ column, on its lowest row
        QVERIFY(keyboard.press(Qt::Key_Up, 2));     // え う
        QVERIFY(keyboard.press(Qt::Key_Space));
        QCOMPARE(control<QLabel>(results, "typedNameLabel")->text(), QStringLiteral("たろう"));
        QVERIFY(keyboard.press(Qt::Key_Return));
        QCOMPARE(results->state(), domain::ResultState::Saved);

        // Saved: the window is shown anew with the keyboard on "もどる".
        expectKeyboardOn(results, "backButton");
        QFile saved(program->path(QStringLiteral("kei2/t2a0.txt")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), *storage::toShiftJis(QStringLiteral("たろう")) +
                                      "\r\n 2 \r\n 35 \r\n 100 \r\n" +
                                      kEmptyEntryBytes.repeated(9));

        qInfo(
            "A whole test by keyboard, from the menu to a saved name: %d key presses (%d to open "
            "and start the test, %d for the ten answers with Enter, 1 to grade, %d for the name "
            "and OK)",
            keyboard.presses(), toStart, forAnswers, keyboard.presses() - toGrade);
    }

    // A result that does not reach the list: the keyboard is on "もどる", the only way on.
    void notPlacedLeavesTheKeyboardOnBack() {
        domain::RankingList full;
        for (domain::RankingRecord& record : full) record = {QStringLiteral("あ"), 1, 0, 100};
        QVERIFY(storage::RankingStore(program->folder.path()).write(0, full));
        expectKeyboardOn(program->screen<screens::MenuScreen>(app::ScreenId::Menu),
                         "patternButtons(0)");
        QVERIFY(keyboard.press(Qt::Key_Space));
        QVERIFY(keyboard.press(Qt::Key_Space));  // "はじめ"
        QVERIFY(keyboard.typeNumber(program->wrong(0)));
        QVERIFY(keyboard.press(Qt::Key_Return));
        program->clock->time = QTime(10, 4, 0);
        QVERIFY(keyboard.press(Qt::Key_Tab, 9));  // the other nine boxes stay empty
        expectKeyboardOn(program->screen(), "gradeButton");
        QVERIFY(keyboard.press(Qt::Key_Space));

        auto* results = program->screen<screens::ResultScreen>(app::ScreenId::Result);
        QCOMPARE(results->state(), domain::ResultState::NotPlaced);
        expectKeyboardOn(results, "backButton");
        QVERIFY(keyboard.press(Qt::Key_Space));
        expectKeyboardOn(program->screen(), "answerBoxes(0)");
    }
};

QTEST_MAIN(KeyboardPathTest)
#include "KeyboardPathTest.moc"
