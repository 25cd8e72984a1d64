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

class ProbeScreen : public ScreenWindow {
public:
    ProbeScreen(AppContext& context, ProbeRecord& record) : ScreenWindow(context), record_(record) {
        ++record_.builds;
    }
    void load() override {
        ++record_.loads;
        record_.visibleDuringLoad = isVisible();
    }

protected:
    void closedFromFrame() override { ++record_.frameCloses; }

private:
    ProbeRecord& record_;
};

}  // namespace

class ScreenRegistryTest : public QObject {
    Q_OBJECT

private:
    AppContext app;
    ProbeRecord record;
    int ends = 0;

    ScreenRegistry::Status status() const { return app.screens.status(ScreenId::Form4); }

private slots:
    void init() {
        record = {};
        ends = 0;
        app.screens.setFactory(ScreenId::Form4, [this] {
            return std::make_unique<ProbeScreen>(app, record);
        });
        app.screens.setEndHandler([this] { ++ends; });
    }
    void cleanup() { app.screens.close(ScreenId::Form4); }

    // Load runs only when a closed screen is shown, before it becomes visible.
    void loadRunsOnlyForAClosedScreen() {
        QCOMPARE(status(), ScreenRegistry::Status::Closed);
        app.screens.show(ScreenId::Form4);
        QCOMPARE(status(), ScreenRegistry::Status::Visible);
        QCOMPARE(record.loads, 1);
        QVERIFY(!record.visibleDuringLoad);

        app.screens.show(ScreenId::Form4);  // already visible: to the front only
        app.screens.hide(ScreenId::Form4);
        QCOMPARE(status(), ScreenRegistry::Status::Hidden);
        app.screens.show(ScreenId::Form4);
        QCOMPARE(status(), ScreenRegistry::Status::Visible);
        QCOMPARE(record.builds, 1);
        QCOMPARE(record.loads, 1);
    }

    void closeDestroysTheWindowAndShowBuildsItAfresh() {
        app.screens.show(ScreenId::Form4);
        QPointer<ScreenWindow> first = app.screens.window(ScreenId::Form4);
        app.screens.close(ScreenId::Form4);
        QCOMPARE(status(), ScreenRegistry::Status::Closed);
        QVERIFY(!first->isVisible());
        QTRY_VERIFY(first.isNull());

        app.screens.show(ScreenId::Form4);
        QCOMPARE(record.builds, 2);
        QCOMPARE(record.loads, 2);
    }

    void closingAHiddenScreenWorksToo() {
        app.screens.show(ScreenId::Form4);
        app.screens.hide(ScreenId::Form4);
        app.screens.close(ScreenId::Form4);
        QCOMPARE(status(), ScreenRegistry::Status::Closed);
    }

    void theFrameAsksTheScreenInsteadOfClosingIt() {
        app.screens.show(ScreenId::Form4);
        app.screens.window(ScreenId::Form4)->close();
        QCOMPARE(record.frameCloses, 1);
        QCOMPARE(status(), ScreenRegistry::Status::Visible);
    }

    void endingClosesEverythingAndStopsFurtherOperations() {
        AppContext other;
        int otherEnds = 0;
        other.screens.setEndHandler([&] { ++otherEnds; });
        ProbeRecord otherRecord;
        other.screens.setFactory(ScreenId::Form1,
                                 [&] { return std::make_unique<ProbeScreen>(other, otherRecord); });
        other.screens.setFactory(ScreenId::Form2,
                                 [&] { return std::make_unique<ProbeScreen>(other, otherRecord); });
        other.screens.show(ScreenId::Form1);
        other.screens.show(ScreenId::Form2);
        other.screens.hide(ScreenId::Form1);

        other.screens.endProgram();
        other.screens.endProgram();
        QCOMPARE(otherEnds, 1);
        QVERIFY(other.screens.ended());
        QCOMPARE(other.screens.status(ScreenId::Form1), ScreenRegistry::Status::Closed);
        QCOMPARE(other.screens.status(ScreenId::Form2), ScreenRegistry::Status::Closed);
        other.screens.show(ScreenId::Form1);
        QCOMPARE(other.screens.status(ScreenId::Form1), ScreenRegistry::Status::Closed);
        QCOMPARE(otherRecord.loads, 2);
    }
};

QTEST_MAIN(ScreenRegistryTest)
#include "ScreenRegistryTest.moc"
