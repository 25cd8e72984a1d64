// SPDX-License-Identifier: GPL-3.0-or-later

#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QtTest>
#include <cmath>
#include <memory>

#include "screens/results/ResultScreen.h"
#include "support/QuizScreenHarness.h"

// The screens on a desktop of three monitors: a roomy one, an 800x600 one
// and a full-HD one scaled to 150 % (the platform's description in
// desktop-monitors.json). A
// window opens centred on the monitor the pupil works on (the one under the
// mouse pointer), whole; on the small one a window too large is made smaller
// as a whole, fonts and pictures with it, and every control stays inside it.
class ScreensOnDesktopTest : public QObject {
    Q_OBJECT

  private:
    static QScreen* screenNamed(const QString& name) {
        for (QScreen* screen : QGuiApplication::screens()) {
            if (screen->name() == name) return screen;
        }
        return nullptr;
    }

    static void pointAt(QScreen* screen) { QCursor::setPos(screen->geometry().center()); }

    static void expectWholeAndCentred(QWidget* window, QScreen* screen) {
        const QRect area = screen->availableGeometry();
        const QRect frame = window->frameGeometry();
        QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4 outside the area")
                                                      .arg(frame.x())
                                                      .arg(frame.y())
                                                      .arg(frame.width())
                                                      .arg(frame.height())));
        QVERIFY(std::abs((frame.left() - area.left()) - (area.right() - frame.right())) <= 1);
        QVERIFY(std::abs((frame.top() - area.top()) - (area.bottom() - frame.bottom())) <= 1);
    }

    // Every control the pupil can see lies inside the window's client area.
    static void expectControlsInside(QWidget* window) {
        for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control->isHidden() || control->isWindow()) continue;
            QVERIFY2(window->rect().contains(control->geometry()),
                     qPrintable(control->objectName() + QStringLiteral(" sticks out")));
        }
    }

    // A list of ten 100-point results, so that no new result is placed.
    static void fillList(const ScreenHarness& program, int patternNo) {
        QFile file(program.path(QStringLiteral("kei2/t2a%1.txt").arg(patternNo)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (int i = 0; i < 10; ++i) file.write("\r\n 1 \r\n 0 \r\n 100 \r\n");
    }

  private slots:
    void initTestCase() {
        QVERIFY(screenNamed(QStringLiteral("roomy")) != nullptr);
        QVERIFY(screenNamed(QStringLiteral("small")) != nullptr);
        // 1920 x 1080 at 150 % leaves 1280 x 720 in the program's pixels.
        QCOMPARE(screenNamed(QStringLiteral("scaled"))->size(), QSize(1280, 720));
    }

    void quizScreen_data() {
        QTest::addColumn<QString>("monitor");
        QTest::addColumn<LayoutSize>("size");
        QTest::addColumn<bool>("fits");
        const LayoutSize standard = LayoutSize::Standard;
        const LayoutSize large = LayoutSize::Large;
        QTest::newRow("roomy, 800x600 layout") << QStringLiteral("roomy") << standard << true;
        QTest::newRow("roomy, 1024x768 layout") << QStringLiteral("roomy") << large << true;
        QTest::newRow("small, 800x600 layout") << QStringLiteral("small") << standard << false;
        QTest::newRow("small, 1024x768 layout") << QStringLiteral("small") << large << false;
        QTest::newRow("full hd at 150 %, 800x600 layout")
            << QStringLiteral("scaled") << standard << true;
        QTest::newRow("full hd at 150 %, 1024x768 layout")
            << QStringLiteral("scaled") << large << false;
    }
    void quizScreen() {
        QFETCH(QString, monitor);
        QFETCH(LayoutSize, size);
        QFETCH(bool, fits);
        QScreen* screen = screenNamed(monitor);
        pointAt(screen);
        QuizScreenHarness program(size);
        screens::QuizScreen* form = program.open();
        QVERIFY(form != nullptr);
        QCOMPARE(form->screen(), screen);
        expectWholeAndCentred(form, screen);
        expectControlsInside(form);

        const double layoutFactor = designFactor(size);
        const QSize designed(fonts::px(12195, layoutFactor), fonts::px(8835, layoutFactor));
        const QPixmap startPicture(program.path(QStringLiteral("pas2t/はじめ.gif")));
        if (fits) {
            QCOMPARE(form->size(), designed);
            QCOMPARE(control<QPushButton>(form, "startButton")->iconSize(), startPicture.size());
            return;
        }
        // Smaller as a whole: the window, a control, its font and its picture
        // by one factor (to the rounding of each).
        QVERIFY(form->width() < designed.width());
        const double scale = static_cast<double>(form->width()) / designed.width();
        QVERIFY(std::abs(form->height() - designed.height() * scale) <= 1.5);
        const double shown = layoutFactor * scale;
        QVERIFY(std::abs(control<QPushButton>(form, "answerBoxes", 0)->width() -
                         1212 * shown / 15) <= 1.5);
        QVERIFY(std::abs(control<QPushButton>(form, "answerBoxes", 0)->font().pixelSize() -
                         36 * 4.0 / 3.0 * shown) <= 1.5);
        if (!startPicture.isNull()) {
            QVERIFY(std::abs(control<QPushButton>(form, "startButton")->iconSize().width() -
                             startPicture.width() * scale) <= 1);
        }
    }

    void menuOnTheSmallMonitor() {
        QScreen* screen = screenNamed(QStringLiteral("small"));
        pointAt(screen);
        ScreenHarness program;
        program.app.screens.show(app::ScreenId::Menu);
        QWidget* menu = program.app.screens.window(app::ScreenId::Menu);
        QVERIFY(menu != nullptr);
        expectWholeAndCentred(menu, screen);
        expectControlsInside(menu);
        QVERIFY(menu->width() < 813);
    }

    // Not placed: the result window shrinks to its outer size, which fits the
    // small monitor as designed in both layouts.
    void shrunkResultOnTheSmallMonitor_data() {
        QTest::addColumn<LayoutSize>("size");
        QTest::addColumn<QSize>("outer");
        QTest::newRow("800x600 layout") << LayoutSize::Standard << QSize(520, 400);
        QTest::newRow("1024x768 layout") << LayoutSize::Large << QSize(650, 500);
    }
    void shrunkResultOnTheSmallMonitor() {
        QFETCH(LayoutSize, size);
        QFETCH(QSize, outer);
        QScreen* screen = screenNamed(QStringLiteral("small"));
        pointAt(screen);
        QuizScreenHarness program(size);
        fillList(program, 0);
        screens::QuizScreen* form = program.open();
        QVERIFY(pupilClicks(control<QPushButton>(form, "startButton")));
        QVERIFY(pupilClicks(control<QPushButton>(form, "gradeButton")));
        auto* result = program.screen<screens::ResultScreen>(app::ScreenId::Result);
        QVERIFY(result != nullptr);
        QVERIFY(control<QPushButton>(result, "backButton")->isVisible());
        QCOMPARE(result->frameGeometry().size(), outer);
        expectWholeAndCentred(result, screen);
        QVERIFY(result->rect().contains(control<QPushButton>(result, "backButton")->geometry()));
    }
};

QTEST_MAIN(ScreensOnDesktopTest)
#include "ScreensOnDesktopTest.moc"
