// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "app/StartUp.h"
#include "domain/NameKeys.h"
#include "screens/menu/MenuScreen.h"
#include "screens/quiz/QuizScreen.h"
#include "screens/results/ResultScreen.h"
#include "screens/results/TopTenScreen.h"
#include "storage/RankingStore.h"
#include "support/DesignColours.h"
#include "support/ScreenHarness.h"
#include "ui/Controls.h"
#include "ui/KeyboardFocusFrame.h"

namespace {

// Keys go to the window's focus control, which the offscreen platform keeps
// also when it reports no active window.
void press(QWidget* window, Qt::Key key) {
    QWidget* focus = window->focusWidget();
    QTest::keyClick(focus != nullptr ? focus : window, key);
}

ui::KeyboardFocusFrame* focusFrame(QWidget* window) {
    return window->findChild<ui::KeyboardFocusFrame*>();
}

QString nameOf(const QWidget* control) {
    if (control == nullptr) return QStringLiteral("<none>");
    if (!control->objectName().isEmpty()) return control->objectName();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text().isEmpty() ? button->accessibleName() : button->text();
    }
    return QString::fromLatin1(control->metaObject()->className());
}

// What a keyboard meets on a screen: where it starts, where each Tab leads
// (round to the start again), and the controls that act at once on data.
struct KeyboardPlan {
    QWidget* window = nullptr;
    QList<QWidget*> tabOrder;  // the first is where the screen opens
    QList<QWidget*> destructive;
};

}  // namespace

// The keyboard on the menu and the top-10 screen: a deliberate first focus and
// tab order, no key that erases by default, the rows lit by focus as by the
// pointer, the choices told as checked, and only the program's own frame.
class KeyboardFocusTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<ScreenHarness> program;

    screens::MenuScreen* menu() const {
        return program->screen<screens::MenuScreen>(app::ScreenId::Menu);
    }
    screens::TopTenScreen* topTen() const {
        return program->screen<screens::TopTenScreen>(app::ScreenId::TopTen);
    }
    QString list(int pattern) const {
        return program->path(QStringLiteral("kei2/t2a%1.txt").arg(pattern));
    }
    static QByteArray bytesOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    static void activate(QWidget* window) {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    KeyboardPlan plan(const QString& screen) {
        KeyboardPlan p;
        if (screen == QLatin1String("menu")) {
            screens::MenuScreen* m = menu();
            p.window = m;
            for (int kind = 0; kind < 12; ++kind)
                p.tabOrder << control<QPushButton>(m, "patternButtons", kind);
            // Mix buttons column by column, each column top to bottom.
            for (int pattern : {101, 102, 104, 106, 107, 109, 103, 108, 105, 110}) {
                p.tabOrder << control<QPushButton>(m, "patternButtons", pattern);
            }
            // The time options are one stop, as a group; the arrow keys move inside it.
            p.tabOrder << control<QRadioButton>(m, "fiveMinutesOption")
                       << control<QPushButton>(m, "quizButton")
                       << control<QPushButton>(m, "dataButton")
                       << control<QPushButton>(m, "layoutButtons", 0)
                       << control<QPushButton>(m, "layoutButtons", 1)
                       << control<QPushButton>(m, "endButton")
                       << control<QPushButton>(m, "helpButton");
            p.destructive << control<QPushButton>(m, "endButton");
        } else if (screen == QLatin1String("top ten")) {
            program->app.screens.show(app::ScreenId::TopTen);
            p.window = topTen();
            p.tabOrder << control<QPushButton>(topTen(), "backButton")
                       << control<QPushButton>(topTen(), "eraseButton");
            p.destructive << control<QPushButton>(topTen(), "eraseButton");
        } else if (screen.startsWith(QLatin1String("test"))) {
            planQuizScreen(p, screen);
        } else {
            planResultScreen(p, screen == QLatin1String("result naming"));
        }
        return p;
    }

    // The quiz screen follows its board: the boxes, grade, then the keypad while it is open,
    // the colours, the help and the way back to the menu.
    void planQuizScreen(KeyboardPlan& p, const QString& state) {
        program->app.screens.show(app::ScreenId::Quiz);
        screens::QuizScreen* t = program->screen<screens::QuizScreen>(app::ScreenId::Quiz);
        p.window = t;
        if (state == QLatin1String("test before a start")) {
            p.tabOrder << control<QPushButton>(t, "startButton");
        } else {
            QVERIFY(pupilClicks(control<QPushButton>(t, "startButton")));
            if (state == QLatin1String("test keypad open")) {
                // A digit typed on the first box opens the keypad there and offers OK.
                QTest::keyClick(control<QPushButton>(t, "answerBoxes", 0), Qt::Key_4);
                p.tabOrder << control<QPushButton>(t, "answerBoxes", 0)
                           << ::controls<QWidget>(t, "digitKeys", 10)
                           << control<QPushButton>(t, "keypadOkKey");
            } else {
                p.tabOrder << ::controls<QWidget>(t, "answerBoxes", screens::QuizScreen::kSlotCount)
                           << control<QPushButton>(t, "gradeButton");
            }
        }
        p.tabOrder << ::controls<QWidget>(t, "colourButtons", 14)
                   << control<QPushButton>(t, "helpButton");
        if (state == QLatin1String("test before a start")) {
            p.tabOrder << control<QPushButton>(t, "menuButton");
        }
    }

    // A result that reaches the list opens on the name keyboard's first key; one that does not
    // on "もどる", the only control.
    void planResultScreen(KeyboardPlan& p, bool placed) {
        if (!placed) {
            domain::RankingList full;
            for (domain::RankingRecord& record : full) record = {QStringLiteral("あ"), 1, 0, 100};
            QVERIFY(storage::RankingStore(program->folder.path()).write(0, full));
        }
        program->app.choice.patternNo = 0;
        program->app.lastResult = {placed ? 0 : 4, 3, 0};
        program->app.screens.show(app::ScreenId::Result);
        auto* r = program->screen<screens::ResultScreen>(app::ScreenId::Result);
        p.window = r;
        QCOMPARE(r->state(), placed ? domain::ResultState::Naming : domain::ResultState::NotPlaced);
        if (placed) {
            p.tabOrder << ::controls<QWidget>(r, "nameKeys", domain::kNameKeyCount)
                       << control<QPushButton>(r, "clearNameButton")
                       << control<QPushButton>(r, "okButton");
        } else {
            p.tabOrder << control<QPushButton>(r, "backButton");
        }
    }

    // A list with a name in it, so that any erase shows.
    void writeList(int pattern) {
        domain::RankingList named = domain::defaultList();
        named[0] = {QStringLiteral("たろう"), 2, 30, 90};
        QVERIFY(storage::RankingStore(program->folder.path()).write(pattern, named));
    }

  private slots:
    void init() {
        program = std::make_unique<ScreenHarness>();
        storage::RankingStore(program->folder.path()).createMissing();
        app::startProgram(program->app);
        QVERIFY(menu() != nullptr);
    }
    void cleanup() { program.reset(); }

    void firstFocusAndTabOrder_data() {
        QTest::addColumn<QString>("screen");
        QTest::newRow("menu") << "menu";
        QTest::newRow("top ten") << "top ten";
        QTest::newRow("test before a start") << "test before a start";
        QTest::newRow("test running") << "test running";
        QTest::newRow("test keypad open") << "test keypad open";
        QTest::newRow("result naming") << "result naming";
        QTest::newRow("result not placed") << "result not placed";
    }
    void firstFocusAndTabOrder() {
        QFETCH(QString, screen);
        const KeyboardPlan p = plan(screen);
        QVERIFY(p.window != nullptr);
        activate(p.window);
        QWidget* first = p.window->focusWidget();
        QCOMPARE(nameOf(first), nameOf(p.tabOrder.front()));
        QVERIFY(!p.destructive.contains(first));
        QStringList walked;
        QStringList expected;
        for (QWidget* control : p.tabOrder) expected << nameOf(control);
        expected << nameOf(p.tabOrder.front());  // round again
        for (qsizetype k = 0; k < p.tabOrder.size(); ++k) {
            press(p.window, Qt::Key_Tab);
            walked << nameOf(p.window->focusWidget());
        }
        QCOMPARE(walked, expected.mid(1));
        // Shift+Tab walks back.
        press(p.window, Qt::Key_Backtab);
        QCOMPARE(nameOf(p.window->focusWidget()), nameOf(p.tabOrder.back()));
    }

    // The pupil opens a list from the menu with Space and presses Space again:
    // that leads back to the menu, and the list is as it was, byte for byte.
    void spaceOnAFreshTopTenKeepsTheList() {
        writeList(3);
        const QByteArray before = bytesOf(list(3));
        activate(menu());
        click(control<QPushButton>(menu(), "dataButton"));
        control<QPushButton>(menu(), "patternButtons", 3)->setFocus(Qt::TabFocusReason);
        press(menu(), Qt::Key_Space);
        QCOMPARE(program->status(app::ScreenId::TopTen), app::ScreenRegistry::Status::Visible);
        QCOMPARE(topTen()->focusWidget(), control<QPushButton>(topTen(), "backButton"));
        press(topTen(), Qt::Key_Space);
        QCOMPARE(program->status(app::ScreenId::TopTen), app::ScreenRegistry::Status::Closed);
        QCOMPARE(bytesOf(list(3)), before);
        QVERIFY(!QFile::exists(list(3) + ".erased"));

        // Erasing takes a deliberate Tab, and leaves the list it erased beside it.
        control<QPushButton>(menu(), "patternButtons", 3)->setFocus(Qt::TabFocusReason);
        press(menu(), Qt::Key_Space);
        QVERIFY(topTen() != nullptr);
        press(topTen(), Qt::Key_Tab);
        QCOMPARE(topTen()->focusWidget(), control<QPushButton>(topTen(), "eraseButton"));
        press(topTen(), Qt::Key_Space);
        QCOMPARE(bytesOf(list(3) + ".erased"), before);
        QCOMPARE(storage::RankingStore(program->folder.path()).read(3).list, domain::defaultList());
    }

    // The yellow frame stands around the control a screen opens on, from the first moment, while
    // the keyboard is in use: a pupil at the keyboard sees where he is before pressing anything.
    // A click hides it, also on the screens opened after it, until the next key press.
    void frameShowsOnArrivalUntilAClick() {
        activate(menu());
        press(menu(), Qt::Key_Shift);
        QCOMPARE(focusFrame(menu())->framedControl(),
                 control<QPushButton>(menu(), "patternButtons", 0));

        // A screen opened by a key: framed at once, on the control it opens on.
        program->app.screens.show(app::ScreenId::TopTen);
        activate(topTen());
        ui::KeyboardFocusFrame* frame = focusFrame(topTen());
        QVERIFY(frame != nullptr);
        QCOMPARE(frame->framedControl(), control<QPushButton>(topTen(), "backButton"));
        press(topTen(), Qt::Key_Tab);
        QCOMPARE(frame->framedControl(), control<QPushButton>(topTen(), "eraseButton"));

        // A click hides it, and a screen opened after a click opens without it.
        QTest::mousePress(control<QPushButton>(topTen(), "eraseButton"), Qt::LeftButton, {},
                          QPoint(-5, -5));
        QVERIFY(frame->framedControl() == nullptr);
        program->app.screens.hide(app::ScreenId::TopTen);
        activate(menu());
        QVERIFY(focusFrame(menu())->framedControl() == nullptr);
        press(menu(), Qt::Key_Shift);
        QVERIFY(focusFrame(menu())->framedControl() != nullptr);
    }

    // Focus on a pattern button lights the rows it stands for, as the pointer does.
    void focusLightsTheRowsOfAMixButton() {
        activate(menu());
        for (int pattern : {105, 2, 109}) {
            control<QPushButton>(menu(), "patternButtons", pattern)->setFocus(Qt::TabFocusReason);
            const screens::MenuScreen::RowSpan span = screens::MenuScreen::rowsOf(pattern);
            for (int row = 0; row < 12; ++row) {
                const bool lit = row >= span.first && row <= span.last;
                const QColor expected =
                    lit ? designcolours::kMenuLitRow : designcolours::menuRow(row);
                QCOMPARE(ui::background(control<QLabel>(menu(), "kindRows", row)), expected);
            }
        }
    }

    // The mode and the layout are shown as colours; screen readers hear them as checked.
    void modeAndLayoutAreToldAsChecked() {
        screens::MenuScreen* m = menu();
        auto checked = [](QWidget* button) {
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(button);
            return node->state().checkable && node->state().checked;
        };
        QVERIFY(checked(control<QPushButton>(m, "quizButton")));
        QVERIFY(!checked(control<QPushButton>(m, "dataButton")));
        QVERIFY(!checked(control<QPushButton>(m, "layoutButtons", 0)));
        QVERIFY(checked(control<QPushButton>(m, "layoutButtons", 1)));
        click(control<QPushButton>(m, "dataButton"));
        click(control<QPushButton>(m, "dataButton"));  // the chosen button stays chosen
        QVERIFY(checked(control<QPushButton>(m, "dataButton")));
        QVERIFY(!checked(control<QPushButton>(m, "quizButton")));
        click(control<QPushButton>(m, "layoutButtons", 0));
        QVERIFY(checked(control<QPushButton>(m, "layoutButtons", 0)));
        QVERIFY(!checked(control<QPushButton>(m, "layoutButtons", 1)));
        click(control<QPushButton>(m, "quizButton"));
        QVERIFY(checked(control<QPushButton>(m, "quizButton")));
        QVERIFY(!checked(control<QPushButton>(m, "dataButton")));
    }

    // Neither the focus nor a checked state changes how a control is drawn:
    // no dotted rectangle, no sunken "on" button.
    void focusAndCheckedStateLeaveTheLookAsItWas_data() {
        QTest::addColumn<QString>("which");
        QTest::newRow("button") << "end";
        QTest::newRow("option") << "thirty";
        QTest::newRow("checked button") << "layout";
    }
    void focusAndCheckedStateLeaveTheLookAsItWas() {
        QFETCH(QString, which);
        screens::MenuScreen* m = menu();
        activate(m);
        control<QPushButton>(m, "helpButton")->setFocus();  // away from the control
        if (which == QLatin1String("layout")) {
            QPushButton* button = control<QPushButton>(m, "layoutButtons", 0);
            const QImage plain = button->grab().toImage();
            button->setChecked(true);
            QCOMPARE(button->grab().toImage(), plain);
            return;
        }
        QWidget* w = which == QLatin1String("end")
                         ? static_cast<QWidget*>(control<QPushButton>(m, "endButton"))
                         : control<QRadioButton>(m, "thirtyMinutesOption");
        const QImage unfocused = w->grab().toImage();
        w->setFocus(Qt::TabFocusReason);
        QVERIFY(w->hasFocus());
        QCOMPARE(w->grab().toImage(), unfocused);
    }
};

QTEST_MAIN(KeyboardFocusTest)
#include "KeyboardFocusTest.moc"
