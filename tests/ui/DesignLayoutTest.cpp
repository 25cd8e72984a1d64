// SPDX-License-Identifier: GPL-3.0-or-later

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QtTest>

#include "fonts/Twips.h"
#include "ui/DesignLayout.h"

// Design twips become pixels once, with the layout factor; whatever is
// placed later in design coordinates follows the factor too.
class DesignLayoutTest : public QObject {
    Q_OBJECT

  private slots:
    // Each row gives a design length in twips, a layout factor and the pixels expected. The rows
    // follow pixels = twips × factor / 15, rounded: 12195 × 1.25 / 15 = 1016.25 gives 1016, and
    // 7.5 / 15 = 0.5 gives 1.
    void pixelsAndFontSizes_data() {
        QTest::addColumn<double>("twips");
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("pixels");
        QTest::newRow("client width") << 12195.0 << 1.0 << 813;
        QTest::newRow("client width large") << 12195.0 << 1.25 << 1016;
        QTest::newRow("answer box left large") << 4080.0 << 1.25 << 340;
        QTest::newRow("rounds half up") << 7.5 << 1.0 << 1;
        QTest::newRow("menu shrink large") << 7800.0 << 1.25 << 650;
    }
    void pixelsAndFontSizes() {
        QFETCH(double, twips);
        QFETCH(double, factor);
        QFETCH(int, pixels);
        QCOMPARE(fonts::px(twips, factor), pixels);
    }

    // The expected sizes follow points × 4/3 × factor: 9 gives 12, 36 × 1.25 gives 60, and 20.25
    // gives 27. The Large layout maps to 1.25 and Standard to 1.0.
    void fontsArePixelSized() {
        QCOMPARE(fonts::fontPixels(9), 12);
        QCOMPARE(fonts::fontPixels(36, 1.25), 60);
        QCOMPARE(fonts::fontPixels(20.25), 27);
        QCOMPARE(fonts::layoutFactor(domain::LayoutSize::Large), 1.25);
        QCOMPARE(fonts::layoutFactor(domain::LayoutSize::Standard), 1.0);
    }

    void scalingMovesEveryControlButNotPictures() {
        QWidget window;
        ui::DesignLayout design;
        // At factor 1.25 the 12195 × 8835 twip client area becomes 1016 × 736.25, which is 1016 ×
        // 736, as checked below.
        design.setClientArea(&window, 12195, 8835);
        auto* button = new QPushButton(&window);
        design.add(button, {4080, 1080, 1212, 720}, 36, false);
        auto* image = new QLabel(&window);
        QPixmap picture(81, 49);
        picture.fill(Qt::red);
        image->setPixmap(picture);
        design.add(image, {4080, 960, 0, 0});
        auto* key = new QPushButton(&window);
        design.add(key, {0, 0, 612, 612}, 28.5, true);

        // Changing the factor after the controls were added rescales them all. The button at 4080,
        // 1080, 1212, 720 twips becomes 340, 90, 101, 60, and its 36 pt font becomes 60 px.
        design.setFactor(1.25);
        QCOMPARE(window.size(), QSize(1016, 736));
        QCOMPARE(button->geometry(), QRect(340, 90, 101, 60));
        QCOMPARE(button->font().pixelSize(), 60);
        QCOMPARE(image->geometry(), QRect(340, 80, 81, 49));  // the picture keeps its size

        // Placed afterwards in design coordinates, it lands at 1.25 times.
        design.moveTo(key, 5520 + 240, 1080 * 2 + 960 + 975);
        // 5760 and 4095 twips at 1.25 give 480 and 341.25, so 341. The 612-twip key gives 51 px,
        // and its 28.5 pt font gives 47.5, so 48 px.
        QCOMPARE(key->geometry(), QRect(480, 341, 51, 51));
        QCOMPARE(key->font().pixelSize(), 48);
    }
};

QTEST_MAIN(DesignLayoutTest)
#include "DesignLayoutTest.moc"
