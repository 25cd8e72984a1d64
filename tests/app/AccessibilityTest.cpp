// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAbstractButton>
#include <QAccessible>
#include <QMap>
#include <QtTest>

#include "domain/AccessibleNames.h"
#include "domain/NameKeys.h"
#include "screens/menu/MenuScreen.h"
#include "screens/results/ResultScreen.h"
#include "screens/results/TopTenScreen.h"
#include "storage/RankingStore.h"
#include "support/QuizScreenHarness.h"
#include "ui/KeyboardFocusFrame.h"

using domain::BoardState;

namespace {

const QString kTitle = QStringLiteral("ポラッタ算数");

QString spokenName(QObject* object) {
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(object);
    return control == nullptr ? QString() : control->text(QAccessible::Name);
}

// The buttons a pupil can reach on a window: shown and enabled.
QList<QAbstractButton*> reachableControls(QWidget* window) {
    QList<QAbstractButton*> controls;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(window) && button->isEnabled()) controls << button;
    }
    return controls;
}

QString describe(QAbstractButton* button) {
    return button->objectName().isEmpty() ? button->text() : button->objectName();
}

// Controls without a name, and names that two controls share, one per line.
QString namingFaults(QWidget* window) {
    QStringList faults;
    QMap<QString, QAbstractButton*> seen;
    for (QAbstractButton* button : reachableControls(window)) {
        const QString name = spokenName(button);
        if (name.trimmed().isEmpty()) {
            faults << QStringLiteral("no name: %1 at %2,%3")
                          .arg(describe(button))
                          .arg(button->x())
                          .arg(button->y());
        } else if (seen.contains(name)) {
            faults << QStringLiteral("shared name %1: %2 and %3")
                          .arg(name, describe(seen[name]), describe(button));
        }
        seen.insert(name, button);
    }
    return faults.join(QLatin1Char('\n'));
}

// What a screen reader meets walking the window's accessibility tree: the names of every node
// it is shown, depth first.
void walk(QAccessibleInterface* node, QStringList& names) {
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (child == nullptr || child->state().invisible) continue;
        const QString name = child->text(QAccessible::Name);
        if (!name.isEmpty()) names << name;
        walk(child, names);
    }
}
QStringList readAloud(QWidget* window) {
    QStringList names;
    walk(QAccessible::queryAccessibleInterface(window), names);
    return names;
}

ui::KeyboardFocusFrame* focusFrame(QWidget* window) {
    return window->findChild<ui::KeyboardFocusFrame*>();
}

domain::RankingList tenHundreds() {
    domain::RankingList list;
    for (auto& record : list) record = {QStringLiteral("あ"), 1, 0, 100};
    return list;
}

}  // namespace

// What a screen reader and a keyboard meet: every control named once, the title read once, a
// whole test and a name entry done from the keyboard, and a frame where Tab lands.
class AccessibilityTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QuizScreenHarness> program;

    screens::QuizScreen* screen() const { return program->screen(); }
    screens::ResultScreen* results() const {
        return program->screen<screens::ResultScreen>(app::ScreenId::Result);
    }

    // Opens the window named by the case and brings it to the state named by the case.
    QWidget* openCase(const QString& screen) {
        if (screen.startsWith(QLatin1String("menu"))) {
            program->app.screens.show(app::ScreenId::Menu);
            auto* menu = program->screen<screens::MenuScreen>(app::ScreenId::Menu);
            if (screen.endsWith(QLatin1String("data")))
                click(control<QPushButton>(menu, "dataButton"));
            return menu;
        }
        if (screen == QLatin1String("top ten")) {
            program->app.screens.show(app::ScreenId::TopTen);
            return program->screen<screens::TopTenScreen>(app::ScreenId::TopTen);
        }
        if (screen == QLatin1String("result not placed")) {
            if (!storage::RankingStore(program->folder.path()).write(0, tenHundreds())) {
                return nullptr;
            }
        }
        screens::QuizScreen* f = program->open();
        if (screen == QLatin1String("test after load")) return f;
        if (!pupilClicks(control<QPushButton>(f, "startButton"))) return nullptr;
        if (screen == QLatin1String("test running")) return f;
        if (screen == QLatin1String("test typing")) {
            if (!pupilClicks(control<QPushButton>(f, "answerBoxes", 7)) ||
                !pupilClicks(control<QPushButton>(f, "digitKeys", 4)))
                return nullptr;
            return f;
        }
        for (int slot = 0; slot < 5; ++slot) {
            if (!typeAnswer(f, slot, program->correct(slot))) return nullptr;
        }
        if (!pupilClicks(control<QPushButton>(f, "gradeButton"))) return nullptr;
        if (screen.startsWith(QLatin1String("result"))) return results();
        if (!leaveResults(*program)) return nullptr;
        if (screen == QLatin1String("test graded some wrong")) return f;
        for (int slot = 5; slot < screens::QuizScreen::kSlotCount; ++slot) {
            if (!typeAnswer(f, slot, program->correct(slot))) return nullptr;
        }
        return f;  // all right
    }

    void activate(QWidget* window) {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    // Presses Tab until the control has the focus, as a pupil does; false if Tab never gets there.
    // Keys go to the window's focus control, which the offscreen platform keeps also when it
    // reports no active window.
    static bool tabTo(QWidget* control) {
        QWidget* window = control->window();
        for (int presses = 0; presses < 200; ++presses) {
            if (window->focusWidget() == control) return true;
            press(window, Qt::Key_Tab);
        }
        qWarning("Tab does not reach %s", qPrintable(spokenName(control)));
        return false;
    }
    static void press(QWidget* window, Qt::Key key) {
        QWidget* focus = window->focusWidget();
        QTest::keyClick(focus != nullptr ? focus : window, key);
    }
    static void typeDigits(QWidget* window, int value) {
        for (QChar digit : QString::number(value)) {
            press(window, static_cast<Qt::Key>(Qt::Key_0 + digit.digitValue()));
        }
    }

  private slots:
    void init() { program = std::make_unique<QuizScreenHarness>(); }
    void cleanup() { program.reset(); }

    void everyControlHasItsOwnName_data() {
        QTest::addColumn<QString>("screen");
        for (const char* screen : {"menu", "menu data", "test after load", "test running",
                                   "test typing", "test graded some wrong", "test all right",
                                   "result naming", "result not placed", "top ten"}) {
            QTest::newRow(screen) << QString::fromLatin1(screen);
        }
    }

    // Every control a pupil can reach says what it is, and no two of one screen say the same.
    void everyControlHasItsOwnName() {
        QFETCH(QString, screen);
        QWidget* window = openCase(screen);
        QVERIFY(window != nullptr);
        QVERIFY(!reachableControls(window).isEmpty());
        QCOMPARE(namingFaults(window), QString());
        // Whatever the reader walks is named once too: no control is met twice.
        const QStringList spoken = readAloud(window);
        for (QAbstractButton* button : reachableControls(window)) {
            QCOMPARE(spoken.count(spokenName(button)), 1);
        }
    }

    void titleIsReadOnce_data() {
        QTest::addColumn<QString>("screen");
        QTest::newRow("menu") << QStringLiteral("menu");
        QTest::newRow("test") << QStringLiteral("test after load");
    }
    void titleIsReadOnce() {
        QFETCH(QString, screen);
        QWidget* window = openCase(screen);
        QVERIFY(window != nullptr);
        QCOMPARE(readAloud(window).count(kTitle), 1);
    }

    void patternButtonsAreNamedByTheirProblems() {
        auto* menu = static_cast<screens::MenuScreen*>(openCase(QStringLiteral("menu")));
        QCOMPARE(spokenName(control<QPushButton>(menu, "patternButtons", 0)),
                 QStringLiteral("たしざん　２けた たす １けた"));
        QCOMPARE(spokenName(control<QPushButton>(menu, "patternButtons", 10)),
                 QStringLiteral("かけ算"));
        QCOMPARE(spokenName(control<QPushButton>(menu, "patternButtons", 109)),
                 QStringLiteral("まぜる　かけ算　から　わり算"));
        // The description follows the mode.
        const QString quizMode =
            control<QPushButton>(menu, "patternButtons", 3)->accessibleDescription();
        click(control<QPushButton>(menu, "dataButton"));
        QVERIFY(control<QPushButton>(menu, "patternButtons", 3)->accessibleDescription() !=
                quizMode);
        QVERIFY(control<QPushButton>(menu, "patternButtons", 105)
                    ->accessibleDescription()
                    .contains(QStringLiteral("ひきざん　２けた ひく ２けた")));
    }

    // The answer boxes follow the problems on the board and the answer typed.
    void answerBoxesFollowTheBoard() {
        auto* f = static_cast<screens::QuizScreen*>(openCase(QStringLiteral("test running")));
        for (int slot = 0; slot < screens::QuizScreen::kSlotCount; ++slot) {
            const QString problem =
                domain::problemWords(control<QLabel>(f, "leftOperandLabels", slot)->text(),
                                     control<QLabel>(f, "operatorLabels", slot)->text(),
                                     control<QLabel>(f, "rightOperandLabels", slot)->text());
            QCOMPARE(spokenName(control<QPushButton>(f, "answerBoxes", slot)),
                     problem + QStringLiteral("　こたえ"));
        }
        QVERIFY(pupilClicks(control<QPushButton>(f, "answerBoxes", 2)));
        QVERIFY(pupilClicks(control<QPushButton>(f, "digitKeys", 4)));
        QVERIFY(pupilClicks(control<QPushButton>(f, "digitKeys", 2)));
        QVERIFY(spokenName(control<QPushButton>(f, "answerBoxes", 2))
                    .endsWith(QStringLiteral("こたえ　４２")));
        // A second test names the new problems, with no answer left from the first.
        QVERIFY(pupilClicks(control<QPushButton>(f, "keypadOkKey")));
        QVERIFY(pupilClicks(control<QPushButton>(f, "gradeButton")));
        QVERIFY(leaveResults(*program));
        for (int slot = 0; slot < screens::QuizScreen::kSlotCount; ++slot) {
            if (control<QPushButton>(f, "answerBoxes", slot)->isVisible()) {
                QVERIFY(typeAnswer(f, slot, program->correct(slot)));
            }
        }
        QCOMPARE(spokenName(control<QPushButton>(f, "startButton")), QStringLiteral("もういちど"));
        QVERIFY(pupilClicks(control<QPushButton>(f, "startButton")));
        QCOMPARE(spokenName(control<QPushButton>(f, "startButton")), QStringLiteral("はじめ"));
        for (QPushButton* box :
             controls<QPushButton>(f, "answerBoxes", screens::QuizScreen::kSlotCount)) {
            QVERIFY(spokenName(box).endsWith(QStringLiteral(" は　こたえ")));
        }
    }

    void listRowsAreReadByPlaceNameTimeAndScore() {
        QVERIFY(storage::RankingStore(program->folder.path()).write(0, tenHundreds()));
        program->app.screens.show(app::ScreenId::TopTen);
        auto* topTen = program->screen<screens::TopTenScreen>(app::ScreenId::TopTen);
        const QStringList spoken = readAloud(topTen);
        QVERIFY(spoken.contains(QStringLiteral("１ばん　あ　1分0秒　100点")));
        QVERIFY(spoken.contains(QStringLiteral("１０ばん　あ　1分0秒　100点")));
        QVERIFY(!spoken.contains(QStringLiteral("分")));
        QVERIFY(!spoken.contains(QStringLiteral("100")));
    }

    // A whole test from the keyboard: Tab to a control, Space presses it, the digits type, Enter
    // is OK, Backspace starts the box again.
    void wholeQuizFromTheKeyboard() {
        program->app.choice.patternNo = 10;
        screens::QuizScreen* f = program->open();
        activate(f);
        QVERIFY(tabTo(control<QPushButton>(f, "startButton")));
        press(f, Qt::Key_Space);
        QCOMPARE(f->boardState(), BoardState::Running);

        // A digit with the keypad closed opens it at the first empty box.
        press(f, Qt::Key_5);
        QCOMPARE(f->boardState(), BoardState::Typing);
        QCOMPARE(program->entered(0), std::optional<int>(5));
        press(f, Qt::Key_Return);
        QCOMPARE(f->boardState(), BoardState::Running);

        for (int slot = 0; slot < screens::QuizScreen::kSlotCount; ++slot) {
            QVERIFY(tabTo(control<QPushButton>(f, "answerBoxes", slot)));
            press(f, Qt::Key_Space);
            QCOMPARE(f->boardState(), BoardState::Typing);
            // Enter before any digit does nothing, as OK is not offered yet.
            press(f, Qt::Key_Return);
            QCOMPARE(f->boardState(), BoardState::Typing);
            if (slot == 0) {
                // Four digits: the fourth is ignored, as on the keypad; Backspace starts again.
                typeDigits(f, 9876);
                QCOMPARE(control<QPushButton>(f, "answerBoxes", 0)->text(), QStringLiteral("987"));
                press(f, Qt::Key_Backspace);
                QCOMPARE(control<QPushButton>(f, "answerBoxes", 0)->text(), QString());
                QCOMPARE(f->boardState(), BoardState::Typing);
            }
            typeDigits(f, program->correct(slot));
            QCOMPARE(control<QPushButton>(f, "answerBoxes", slot)->text(),
                     QString::number(program->correct(slot)));
            press(f, slot % 2 == 0 ? Qt::Key_Return : Qt::Key_Enter);
            QCOMPARE(f->boardState(), BoardState::Running);
            QCOMPARE(program->entered(slot), std::optional<int>(program->correct(slot)));
        }
        QVERIFY(tabTo(control<QPushButton>(f, "gradeButton")));
        press(f, Qt::Key_Space);
        QCOMPARE(program->app.lastResult.misses, 0);
        QCOMPARE(program->status(app::ScreenId::Result), app::ScreenRegistry::Status::Visible);

        // The name, from the keyboard: "あか", Enter saves it.
        screens::ResultScreen* r = results();
        activate(r);
        QCOMPARE(r->state(), domain::ResultState::Naming);
        press(r, Qt::Key_Return);  // no name yet: nothing happens
        QCOMPARE(r->state(), domain::ResultState::Naming);
        QVERIFY(tabTo(control<QPushButton>(r, "nameKeys", 0)));
        press(r, Qt::Key_Space);
        QVERIFY(tabTo(control<QPushButton>(r, "nameKeys", 5)));
        press(r, Qt::Key_Space);
        QCOMPARE(control<QLabel>(r, "typedNameLabel")->text(), QStringLiteral("あか"));
        press(r, Qt::Key_Return);
        QCOMPARE(r->state(), domain::ResultState::Saved);
        // Saving hides the window and shows it again; the desktop gives it back the keyboard.
        activate(r);
        QCOMPARE(storage::RankingStore(program->folder.path()).read(10).list[0].name,
                 QStringLiteral("あか"));

        QVERIFY(tabTo(control<QPushButton>(r, "backButton")));
        press(r, Qt::Key_Space);
        QCOMPARE(program->status(app::ScreenId::Result), app::ScreenRegistry::Status::Closed);
        activate(f);
        QCOMPARE(f->boardState(), BoardState::GradedAllRight);
        QVERIFY(tabTo(control<QPushButton>(f, "menuButton")));
        press(f, Qt::Key_Space);
        QCOMPARE(program->status(app::ScreenId::Menu), app::ScreenRegistry::Status::Visible);
    }

    // Where Tab lands a frame is drawn; a click takes it away, so the mouse sees no change.
    void focusFrameFollowsTheKeyboardOnly() {
        screens::QuizScreen* f = program->open();
        activate(f);
        ui::KeyboardFocusFrame* frame = focusFrame(f);
        QVERIFY(frame != nullptr);
        QVERIFY(pupilClicks(control<QPushButton>(f, "startButton")));
        QVERIFY(pupilClicks(control<QPushButton>(f, "answerBoxes", 0)));
        QVERIFY(frame->framedControl() == nullptr);
        QVERIFY(pupilClicks(control<QPushButton>(f, "digitKeys", 3)));
        QVERIFY(frame->framedControl() == nullptr);

        QVERIFY(tabTo(control<QPushButton>(f, "digitKeys", 5)));
        QCOMPARE(frame->framedControl(), control<QPushButton>(f, "digitKeys", 5));
        QVERIFY(frame->geometry().contains(control<QPushButton>(f, "digitKeys", 5)->geometry()));
        QVERIFY(frame->geometry() != control<QPushButton>(f, "digitKeys", 5)->geometry());
        QVERIFY(tabTo(control<QPushButton>(f, "digitKeys", 6)));
        QCOMPARE(frame->framedControl(), control<QPushButton>(f, "digitKeys", 6));
        // The frame is drawn over the keys, and the pointer passes through it.
        QVERIFY(frame->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(pupilClicks(control<QPushButton>(f, "keypadOkKey")));
        QVERIFY(frame->framedControl() == nullptr);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
