// SPDX-License-Identifier: GPL-3.0-or-later

// Names in the top-10 lists as the pupil sees them: the keyboard allows 14
// characters, and a name that long is wider than its cell at the design's
// font size. It must be drawn whole, smaller, inside its cell, and stay the
// same name in the list.

#include <QLabel>
#include <QtTest>

#include "screens/results/ResultScreen.h"
#include "screens/results/TopTenScreen.h"
#include "storage/RankingStore.h"
#include "support/ScreenHarness.h"
#include "ui/FittingLabel.h"

namespace {

const QString kLongName = QStringLiteral("ぱぴぷぺぽがぎぐげござじずぜ");
const QString kShortName = QStringLiteral("はなこ");

// Ten 100-point results, the first two named long and short: a result of
// 0 points is not placed, so the result screen shows this list as stored.
domain::RankingList storedList() {
    domain::RankingList list;
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i] = {QStringLiteral("ああ"), 1, static_cast<std::int16_t>(i), 100};
    }
    list[0].name = kLongName;
    list[1].name = kShortName;
    return list;
}

// The columns where a cell has ink: pixels clearly darker than its background.
QPair<int, int> inkColumns(QLabel* cell) {
    const QImage image = cell->grab().toImage();
    const int ground = qGray(image.pixel(image.width() - 1, image.height() / 2));
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < ground - 100) {
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

}  // namespace

class RankingNameTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<ScreenHarness> program;

    // The screen, opened on the list.
    QWidget* openTable(app::ScreenId screen, LayoutSize size) {
        program->app.choice.patternNo = 3;
        program->app.choice.layout = size;
        program->app.lastResult = {10, 9, 0};
        program->app.screens.show(screen);
        if (screen == app::ScreenId::Result) {
            return program->screen<screens::ResultScreen>(app::ScreenId::Result);
        }
        return program->screen<screens::TopTenScreen>(app::ScreenId::TopTen);
    }

  private slots:
    void init() {
        program = std::make_unique<ScreenHarness>();
        QVERIFY(storage::RankingStore(program->folder.path()).write(3, storedList()));
    }
    void cleanup() { program.reset(); }

    void longNameIsDrawnWholeInsideItsCell_data() {
        QTest::addColumn<int>("screen");
        QTest::addColumn<LayoutSize>("size");
        const LayoutSize standard = LayoutSize::Standard;
        const LayoutSize large = LayoutSize::Large;
        QTest::newRow("result, 800x600") << static_cast<int>(app::ScreenId::Result) << standard;
        QTest::newRow("result, 1024x768") << static_cast<int>(app::ScreenId::Result) << large;
        QTest::newRow("top 10, 800x600") << static_cast<int>(app::ScreenId::TopTen) << standard;
        QTest::newRow("top 10, 1024x768") << static_cast<int>(app::ScreenId::TopTen) << large;
    }

    void longNameIsDrawnWholeInsideItsCell() {
        QFETCH(int, screen);
        QFETCH(LayoutSize, size);
        const QWidget* table = openTable(static_cast<app::ScreenId>(screen), size);
        QLabel* cell = control<QLabel>(table, "names", 1);
        QVERIFY(cell != nullptr);
        QCOMPARE(cell->text(), kLongName);

        auto* fitting = qobject_cast<ui::FittingLabel*>(cell);
        QVERIFY(fitting != nullptr);
        const QFont drawn = fitting->fittedFont();
        QVERIFY(drawn.pixelSize() < cell->font().pixelSize());
        QVERIFY(drawn.pixelSize() >= ui::FittingLabel::kSmallestPixels);
        QVERIFY(QFontMetrics(drawn).horizontalAdvance(kLongName) <= cell->width());

        // On screen: ink from near one edge to near the other, touching neither.
        const auto [first, last] = inkColumns(cell);
        QVERIFY2(first >= 1, qPrintable(QString::number(first)));
        QVERIFY2(last <= cell->width() - 2, qPrintable(QString::number(last)));
        QVERIFY(last - first > cell->width() * 3 / 4);

        // A name that fits keeps the design's size.
        auto* shortCell = qobject_cast<ui::FittingLabel*>(control<QLabel>(table, "names", 2));
        QCOMPARE(shortCell->text(), kShortName);
        QCOMPARE(shortCell->fittedFont().pixelSize(), shortCell->font().pixelSize());
    }

    // The list on disk keeps the name as it was, whatever size it is drawn at.
    void storedNameIsUnchanged() {
        openTable(app::ScreenId::TopTen, LayoutSize::Standard);
        const auto read = storage::RankingStore(program->folder.path()).read(3);
        QCOMPARE(read.list[0].name, kLongName);
    }
};

QTEST_MAIN(RankingNameTest)
#include "RankingNameTest.moc"
