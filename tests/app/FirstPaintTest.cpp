// SPDX-License-Identifier: GPL-3.0-or-later

// Work left until a window is first painted: the window icon, the start-up trace.

#include <QWidget>
#include <QtTest>
#include <memory>

#include "app/FirstPaint.h"

class FirstPaintTest : public QObject {
    Q_OBJECT

  private slots:
    // Nothing before the paint; the paint's own action as it begins, then the other; neither
    // again on later paints.
    void actionsComeAroundTheFirstPaintOnly() {
        QWidget window;
        window.resize(200, 100);
        QStringList happened;
        app::onFirstPaint(
            &window, [&] { happened << "at paint"; }, [&] { happened << "after paint"; });
        QCoreApplication::processEvents();
        QVERIFY(happened.isEmpty());
        window.show();
        QTRY_COMPARE(happened, (QStringList{"at paint", "after paint"}));
        window.repaint();
        QTest::qWait(50);
        QCOMPARE(happened.size(), 2);
    }

    // A window that is never painted (hidden behind others) still gets its action, at the
    // deadline; one with no window at all at once.
    void deadlineOrNoWindowStillRuns() {
        QWidget neverShown;
        int afterPaint = 0;
        app::onFirstPaint(
            &neverShown, {}, [&] { ++afterPaint; }, 50);
        QCOMPARE(afterPaint, 0);
        QTRY_COMPARE_WITH_TIMEOUT(afterPaint, 1, 2000);
        QTest::qWait(100);
        QCOMPARE(afterPaint, 1);

        int atOnce = 0;
        app::onFirstPaint(nullptr, {}, [&] { ++atOnce; });
        QCOMPARE(atOnce, 1);
    }

    // The watch belongs to the window: a window closed before its first paint takes it along,
    // and nothing runs later on a window that is gone.
    void windowGoneBeforePaintRunsNothing() {
        int afterPaint = 0;
        auto window = std::make_unique<QWidget>();
        app::onFirstPaint(
            window.get(), {}, [&] { ++afterPaint; }, 50);
        window.reset();
        QTest::qWait(150);
        QCOMPARE(afterPaint, 0);
    }
};

QTEST_MAIN(FirstPaintTest)
#include "FirstPaintTest.moc"
