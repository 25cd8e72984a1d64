// SPDX-License-Identifier: GPL-3.0-or-later

#include <QPointer>
#include <QtTest>

#include "app/AppContext.h"
#include "app/ScreenRegistry.h"

namespace {

// What a probe screen records; it outlives the windows, as a screen's own
// variables do.
struct ProbeRecord {
    int builds = 0;
    int loads = 0;
    int frameCloses = 0;
    bool visibleDuringLoad = false;
};

class ProbeScreen : public ui::ScreenWindow {
  public:
    // Every factory call constructs exactly one probe, so builds counts how many windows the
    // registry has made for the screen, and a rebuild after close shows up as builds going from 1
    // to 2.
    explicit ProbeScreen(ProbeRecord& record) : record_(record) { ++record_.builds; }
    void load() override {
        ++record_.loads;
        // Visibility is sampled while load runs; loadRunsOnlyForAClosedScreen expects false here,
        // which pins the order of load first, then show.
        record_.visibleDuringLoad = isVisible();
    }

  protected:
    // Counted instead of closing, so theFrameAsksTheScreenInsteadOfClosingIt can see that a
    // close() on the window lands here and leaves the status Visible.
    void closedFromFrame() override { ++record_.frameCloses; }

  private:
    // Held by reference: the record is a member of the test object, so its counts outlive every
    // probe window the registry destroys.
    ProbeRecord& record_;
};

}  // namespace

class ScreenRegistryTest : public QObject {
    Q_OBJECT

  private:
    // QtTest runs every slot on this one object, so init must reset record and ends and register
    // the factory and end handler again before each test.
    app::AppContext app;
    ProbeRecord record;
    int ends = 0;

    app::ScreenRegistry::Status status() const { return app.screens.status(app::ScreenId::TopTen); }

  private slots:
    void init() {
        record = {};
        ends = 0;
        app.screens.setFactory(app::ScreenId::TopTen,
                               [this] { return std::make_unique<ProbeScreen>(record); });
        app.screens.setEndHandler([this] { ++ends; });
    }
    // Closing TopTen after each test lets the next one start from Closed, which
    // loadRunsOnlyForAClosedScreen checks first.
    void cleanup() { app.screens.close(app::ScreenId::TopTen); }

    // Load runs only when a closed screen is shown, before it becomes visible.
    void loadRunsOnlyForAClosedScreen() {
        QCOMPARE(status(), app::ScreenRegistry::Status::Closed);
        app.screens.show(app::ScreenId::TopTen);
        QCOMPARE(status(), app::ScreenRegistry::Status::Visible);
        QCOMPARE(record.loads, 1);
        QVERIFY(!record.visibleDuringLoad);

        // A second show of a visible screen neither builds nor loads: builds and loads are still 1
        // at the checks below.
        app.screens.show(app::ScreenId::TopTen);  // already visible: to the front only
        app.screens.hide(app::ScreenId::TopTen);
        QCOMPARE(status(), app::ScreenRegistry::Status::Hidden);
        // Hidden back to Visible reuses the same window, so builds and loads stay at 1.
        app.screens.show(app::ScreenId::TopTen);
        QCOMPARE(status(), app::ScreenRegistry::Status::Visible);
        QCOMPARE(record.builds, 1);
        QCOMPARE(record.loads, 1);
    }

    void closeDestroysTheWindowAndShowBuildsItAfresh() {
        app.screens.show(app::ScreenId::TopTen);
        QPointer<ui::ScreenWindow> first = app.screens.window(app::ScreenId::TopTen);
        app.screens.close(app::ScreenId::TopTen);
        QCOMPARE(status(), app::ScreenRegistry::Status::Closed);
        QVERIFY(!first->isVisible());
        // The window is hidden at once but may be deleted only later; QTRY_VERIFY keeps the event
        // loop turning until the QPointer goes null.
        QTRY_VERIFY(first.isNull());

        app.screens.show(app::ScreenId::TopTen);
        QCOMPARE(record.builds, 2);
        QCOMPARE(record.loads, 2);
    }

    void closingAHiddenScreenWorksToo() {
        app.screens.show(app::ScreenId::TopTen);
        app.screens.hide(app::ScreenId::TopTen);
        app.screens.close(app::ScreenId::TopTen);
        QCOMPARE(status(), app::ScreenRegistry::Status::Closed);
    }

    void theFrameAsksTheScreenInsteadOfClosingIt() {
        app.screens.show(app::ScreenId::TopTen);
        // close() on the window goes to closedFromFrame rather than closing it.
        app.screens.window(app::ScreenId::TopTen)->close();
        QCOMPARE(record.frameCloses, 1);
        QCOMPARE(status(), app::ScreenRegistry::Status::Visible);
    }

    void endingClosesEverythingAndStopsFurtherOperations() {
        // A separate context, so ending it leaves the fixture's app usable for cleanup and later
        // tests.
        app::AppContext other;
        int otherEnds = 0;
        other.screens.setEndHandler([&] { ++otherEnds; });
        ProbeRecord otherRecord;
        // Quiz and Menu share otherRecord, so its loads count both screens: 2 after the two shows.
        other.screens.setFactory(app::ScreenId::Quiz,
                                 [&] { return std::make_unique<ProbeScreen>(otherRecord); });
        other.screens.setFactory(app::ScreenId::Menu,
                                 [&] { return std::make_unique<ProbeScreen>(otherRecord); });
        other.screens.show(app::ScreenId::Quiz);
        other.screens.show(app::ScreenId::Menu);
        other.screens.hide(app::ScreenId::Quiz);

        other.screens.endProgram();
        // The second endProgram must not run the end handler again: otherEnds stays 1.
        other.screens.endProgram();
        QCOMPARE(otherEnds, 1);
        QVERIFY(other.screens.ended());
        QCOMPARE(other.screens.status(app::ScreenId::Quiz), app::ScreenRegistry::Status::Closed);
        QCOMPARE(other.screens.status(app::ScreenId::Menu), app::ScreenRegistry::Status::Closed);
        other.screens.show(app::ScreenId::Quiz);
        QCOMPARE(other.screens.status(app::ScreenId::Quiz), app::ScreenRegistry::Status::Closed);
        // Still 2: the show after ending built and loaded nothing.
        QCOMPARE(otherRecord.loads, 2);
    }
};

QTEST_MAIN(ScreenRegistryTest)
#include "ScreenRegistryTest.moc"
