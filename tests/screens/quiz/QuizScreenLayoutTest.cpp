// SPDX-License-Identifier: GPL-3.0-or-later

#include <QtTest>
#include <array>
#include <cmath>
#include <map>
#include <memory>

#include "fonts/Fonts.h"
#include "support/QuizScreenHarness.h"

using domain::HintStage;

// Every control of the quiz screen at its designed place in both layouts: twips / 15 pixels
// in 800x600, and 1.25 times that in 1024x768, fonts alike; pictures keep their own size.
class QuizScreenLayoutTest : public QObject {
    Q_OBJECT

  private:
    // Rounds to the nearest pixel at 15 twips a pixel times the layout factor; for example, 5295
    // twips at 1.25 gives 441.25, so 441, and at 1.0 gives 353.
    static int pixels(double twips, double factor) {
        return static_cast<int>(std::lround(twips * factor / 15.0));
    }
    // Each of the four values is rounded on its own, so a size is never derived from rounded
    // corners, and a width of 0 stays 0.
    static QRect pixelRect(const QRect& twips, double factor) {
        return {pixels(twips.x(), factor), pixels(twips.y(), factor), pixels(twips.width(), factor),
                pixels(twips.height(), factor)};
    }
    // Points become pixels at 4/3 pixels a point, then the layout factor applies; for example,
    // 20.25 points gives 27 pixels at 1.0 and 33.75, so 34, at 1.25.
    static int fontPixels(double points, double factor) {
        return static_cast<int>(std::lround(points * 4.0 / 3.0 * factor));
    }
    // One control: its design rectangle in twips (width 0: sized to its picture) and font.
    static void row(const QString& name, QRect twips, double points = 0, bool bold = false) {
        // One data row per layout, so every control listed is checked in 800x600 and in 1024x768
        // under a row name that carries both the control and the layout.
        for (LayoutSize size : kBothLayouts) {
            QTest::addRow("%s, %s", qPrintable(name), layoutName(size))
                << size << name << twips << points << bold;
        }
    }

    // Builds child object names such as "boardShapes(3)", the form in which findChild must find
    // each control of a control array.
    static QString indexed(const char* name, int index) {
        return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
    }

    // The font must match in pixel size, not in points, so a control whose font is set in points
    // fails unless the two happen to round alike.
    void expectFont(QWidget* control, double points, bool bold, double factor) {
        QCOMPARE(control->font().pixelSize(), fontPixels(points, factor));
        QCOMPARE(control->font().bold(), bold);
        QCOMPARE(control->font().family(), fonts::japaneseFontFamily());
    }

    // A screen just loaded in each layout, shared by the rows of the control table.
    std::map<LayoutSize, std::unique_ptr<QuizScreenHarness>> loaded;

  private slots:
    // Each layout's screen is opened once and shared by every row of controls, so those rows only
    // read it and must not click anything.
    void initTestCase() {
        for (LayoutSize size : kBothLayouts) {
            loaded[size] = std::make_unique<QuizScreenHarness>(size);
            loaded[size]->open();
        }
    }
    void cleanupTestCase() { loaded.clear(); }

    // Column order must match the order in which row() streams its values.
    void controls_data() {
        QTest::addColumn<LayoutSize>("size");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        // Ten answer slots in two columns of five: slot / 5 picks the column, 5520 twips apart,
        // and slot % 5 the line, 1080 apart; for example, slot 7 has dx 5520 and dy 2160, so its
        // board shape sits at (5640, 3120).
        for (int slot = 0; slot < 10; ++slot) {
            const int dx = 5520 * (slot / 5);
            const int line = slot % 5;
            const int dy = 1080 * line;
            const int trim = line == 4 ? 3 : 0;  // the bottom line is drawn a little smaller
            row(indexed("boardShapes", slot), {120 + dx, 960 + dy, 5295 - trim, 975 - trim});
            row(indexed("leftOperandLabels", slot), {240 + dx, 1080 + dy, 1215 - trim, 735 - trim},
                36);
            row(indexed("operatorLabels", slot), {1560 + dx, 1320 + dy, 495 - trim, 375 - trim},
                20.25);
            row(indexed("rightOperandLabels", slot),
                {2160 + dx, 1080 + dy, 1215 - trim, 735 - trim}, 36);
            row(indexed("equalsLabels", slot), {3480 + dx, 1320 + dy, 495 - trim, 375 - trim},
                20.25);
            // The graded answer and the answer box keep their full size on the bottom line too,
            // unlike the controls above.
            row(indexed("gradedAnswerLabels", slot), {4080 + dx, 1080 + dy, 1215, 735}, 36);
            row(indexed("answerBoxes", slot), {4080 + dx, 1080 + dy, 1212, 720}, 36);
            // Width 0, so only the position of a mark is checked here; its size follows its
            // picture in picturesKeepTheirOwnSize.
            row(indexed("rightMarks", slot), {4080 + dx, 960 + dy, 0, 0});
        }
        row("scorePicture", {1560, 6240, 0, 0});
        row("clockPanel", {2400, 8160, 3015, 615});
        row("timeCaption", {2520, 8280, 1212, 372}, 18, true);
        row("elapsedTimeLabel", {3720, 8280, 1455, 375}, 18, true);
        // Only board shape 11 is listed here; board shape 10 is the keypad backing, which moves
        // beside the chosen row and is checked in keypadBesideTheRow.
        row("boardShapes(11)", {5640, 6480, 5292, 2292});
        row("gradeButton", {6240, 6720, 1572, 615}, 13.5, true);
        row("startButton", {6240, 7920, 1572, 615}, 13.5, true);
        row("helpButton", {9120, 6720, 1572, 615}, 10.5, true);
        row("menuButton", {9120, 7920, 1572, 615}, 12, true);
        // Fourteen colour buttons in two columns of seven, the first seven at x 11400 and the rest
        // at 11760, each 600 twips below the last; for example, button 9 is at (11760, 5160).
        for (int i = 0; i < 14; ++i) {
            row(indexed("colourButtons", i),
                {i < 7 ? 11400 : 11760, 4560 + 600 * (i % 7), 252, 492}, 9);
        }
        // The three title labels share one size; the shadow sits 30 twips right and 45 down from
        // the highlight, and the face halfway between them.
        row("titleHighlight", {2880, 120, 7995, 495}, 24);
        row("titleShadow", {2910, 165, 7995, 495}, 24);
        row("titleFace", {2895, 135, 7995, 495}, 24);
    }

    void controls() {
        QFETCH(LayoutSize, size);
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        QFETCH(double, points);
        QFETCH(bool, bold);
        screens::QuizScreen* form = loaded.at(size)->screen();
        const double factor = designFactor(size);
        // The whole form is 12195 x 8835 twips, so 813 x 589 pixels at 1.0 and 1016.25 x 736.25,
        // so 1016 x 736, at 1.25.
        QCOMPARE(form->size(), QSize(pixels(12195, factor), pixels(8835, factor)));

        auto* control = form->findChild<QWidget*>(name);
        QVERIFY2(control != nullptr, qPrintable(name));
        const QRect expected = pixelRect(twips, factor);
        QCOMPARE(control->pos(), expected.topLeft());
        // Rows of width 0 check only the position, and rows without points skip the font, so
        // shapes and pictures are checked by place alone.
        if (twips.width() > 0) QCOMPARE(control->size(), expected.size());
        if (points > 0) expectFont(control, points, bold, factor);
    }

    // Pictures are shown at their own size in both layouts; the larger layout has a larger mark.
    void picturesKeepTheirOwnSize_data() {
        QTest::addColumn<LayoutSize>("size");
        QTest::addColumn<QString>("mark");
        // Each layout names its own mark file, so a larger mark picture in the large layout also
        // gives larger mark labels.
        QTest::newRow("800x600") << LayoutSize::Standard << "pas2t/まる.gif";
        QTest::newRow("1024x768") << LayoutSize::Large << "pas2t/まる２.gif";
    }

    void picturesKeepTheirOwnSize() {
        QFETCH(LayoutSize, size);
        QFETCH(QString, mark);
        // A fresh screen rather than a shared one, so loading pictures here cannot disturb the
        // rows of controls.
        QuizScreenHarness program(size);
        screens::QuizScreen* form = program.open();
        const QImage markPicture = pictureFile(program, mark);
        QVERIFY(!markPicture.isNull());
        // The leading :: reaches the free helper, which the member slot named controls would
        // otherwise hide.
        for (QLabel* image :
             ::controls<QLabel>(form, "rightMarks", screens::QuizScreen::kSlotCount)) {
            QCOMPARE(shownPicture(image), markPicture);
            QCOMPARE(image->size(), markPicture.size());
        }
        for (int digit = 0; digit < 10; ++digit) {
            // A key's file name repeats its digit, so digit 3 reads "pas2t/33.gif"; the button's
            // icon must be as large as that picture.
            const QImage key = pictureFile(program, QStringLiteral("pas2t/%1%1.gif").arg(digit));
            QCOMPARE(shownPicture(control<QPushButton>(form, "digitKeys", digit)), key);
            QCOMPARE(control<QPushButton>(form, "digitKeys", digit)->iconSize(), key.size());
        }
        QCOMPARE(shownPicture(control<QPushButton>(form, "keypadOkKey")),
                 pictureFile(program, "pas2t/ＯＫ１.gif"));
        QCOMPARE(shownPicture(control<QPushButton>(form, "startButton")),
                 pictureFile(program, "pas2t/はじめ.gif"));
        QCOMPARE(shownPicture(control<QPushButton>(form, "gradeButton")),
                 pictureFile(program, "pas2t/さいてん.gif"));
    }

    void keypadBesideTheRow_data() {
        QTest::addColumn<LayoutSize>("size");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QPoint>("origin");  // the keypad's top-left corner in twips
        const std::array<int, 5> tops = {1960, 3040, 4120, 1900, 2980};
        for (LayoutSize size : kBothLayouts) {
            for (int slot = 0; slot < 10; ++slot) {
                QTest::addRow("%s, slot %d", layoutName(size), slot)
                    << size << slot << QPoint(slot < 5 ? 120 : 5640, tops[slot % 5]);
            }
        }
    }

    // Below the upper three rows of a column, above the lower two; keys at their offsets.
    void keypadBesideTheRow() {
        QFETCH(LayoutSize, size);
        QFETCH(int, slot);
        QFETCH(QPoint, origin);
        QuizScreenHarness program(size);
        screens::QuizScreen* form = program.open();
        // The clicks follow the order a pupil uses, start, then a box, then a digit, and each one
        // must be accepted for the keypad to be laid out.
        QVERIFY(pupilClicks(control<QPushButton>(form, "startButton")));
        QVERIFY(pupilClicks(control<QPushButton>(form, "answerBoxes", slot)));
        QVERIFY(pupilClicks(control<QPushButton>(form, "digitKeys", 0)));  // brings the OK key
        const double factor = designFactor(size);
        // Offsets are added in twips before scaling, so each key is rounded once, as in the
        // design, and not after a rounded origin.
        auto at = [&](int dx, int dy, int width, int height) {
            return pixelRect({origin.x() + dx, origin.y() + dy, width, height}, factor);
        };
        QCOMPARE(control<ui::ShapeBox>(form, "boardShapes", 10)->geometry(), at(0, 0, 5292, 2292));
        // Keys are 612 twips square on a 720 twip pitch: digits 0 to 3 on the top line, 4 to 6
        // under 1 to 3, and 7 to 9 below them.
        const std::array<QPoint, 10> offsets = {{{240, 120},
                                                 {960, 120},
                                                 {1680, 120},
                                                 {2400, 120},
                                                 {960, 840},
                                                 {1680, 840},
                                                 {2400, 840},
                                                 {960, 1560},
                                                 {1680, 1560},
                                                 {2400, 1560}}};
        for (int digit = 0; digit < 10; ++digit) {
            QCOMPARE(control<QPushButton>(form, "digitKeys", digit)->geometry(),
                     at(offsets[digit].x(), offsets[digit].y(), 612, 612));
            expectFont(control<QPushButton>(form, "digitKeys", digit), 28.5, true, factor);
        }
        // The OK key takes the place right of key 9, two keys wide, on the bottom line.
        QCOMPARE(control<QPushButton>(form, "keypadOkKey")->geometry(), at(3600, 1560, 1452, 612));
        expectFont(control<QPushButton>(form, "keypadOkKey"), 19.5, true, factor);
        // Visibility is checked only after a digit has been typed.
        QVERIFY(control<QPushButton>(form, "keypadOkKey")->isVisible());
    }

    void helpTextPlacement_data() {
        QTest::addColumn<LayoutSize>("size");
        QTest::addColumn<HintStage>("stage");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QRect>("helpText");
        for (LayoutSize size : kBothLayouts) {
            const char* name = layoutName(size);
            QTest::addRow("%s, no test yet", name)
                << size << HintStage::BeforeQuiz << -1 << QRect(5700, 5400, 4500, 1000);
            QTest::addRow("%s, board", name)
                << size << HintStage::Board << -1 << QRect(200, 6300, 5300, 1100);
            // Slot 4 is in the left column, so the help goes to the right, while slot 5 in the
            // right column puts it on the left, both 1000 twips from the top.
            QTest::addRow("%s, typing on the left", name)
                << size << HintStage::Typing << 4 << QRect(5800, 1000, 4300, 1300);
            QTest::addRow("%s, typing on the right", name)
                << size << HintStage::Typing << 5 << QRect(1200, 1000, 4300, 1300);
        }
    }

    void helpTextPlacement() {
        QFETCH(LayoutSize, size);
        QFETCH(HintStage, stage);
        QFETCH(int, slot);
        QFETCH(QRect, helpText);
        QuizScreenHarness program(size);
        screens::QuizScreen* form = program.open();
        // Help is opened before the stage is reached, so the later clicks check that the help text
        // moves as the stage changes.
        QVERIFY(pupilClicks(control<QPushButton>(form, "helpButton")));
        if (stage != HintStage::BeforeQuiz) {
            QVERIFY(pupilClicks(control<QPushButton>(form, "startButton")));
        }
        if (stage == HintStage::Typing) {
            QVERIFY(pupilClicks(control<QPushButton>(form, "answerBoxes", slot)));
        }
        const double factor = designFactor(size);
        QVERIFY(control<QLabel>(form, "helpText")->isVisible());
        QCOMPARE(control<QLabel>(form, "helpText")->geometry(), pixelRect(helpText, factor));
        expectFont(control<QLabel>(form, "helpText"), 9, false, factor);
        // The help line shows only while the board stage is reached and is hidden in the other
        // two.
        QCOMPARE(control<QLabel>(form, "helpLine")->isVisible(), stage == HintStage::Board);
        if (stage == HintStage::Board) {
            QCOMPARE(control<QLabel>(form, "helpLine")->geometry(),
                     pixelRect({2000, 300, 4500, 250}, factor));
            expectFont(control<QLabel>(form, "helpLine"), 9, false, factor);
        }
    }

    // Front to back, as the design stacks them; every button in front of all the rest.
    void stacking() {
        QuizScreenHarness program;
        screens::QuizScreen* form = program.open();
        // Qt keeps sibling widgets in this list in stacking order, so a larger index is further in
        // front.
        const QObjectList& order = form->children();  // back to front
        auto depth = [&](const QString& name) {
            // A name that is not found gives -1, which counts as furthest back and makes its pair
            // fail with that name in the message.
            return order.indexOf(form->findChild<QWidget*>(name));
        };
        const QStringList frontToBack = {"scorePicture",
                                         "rightMarks(3)",
                                         "gradedAnswerLabels(3)",
                                         "titleFace",
                                         "helpLine",
                                         "helpText",
                                         "timeCaption",
                                         "elapsedTimeLabel",
                                         "boardShapes(11)",
                                         "boardShapes(10)",
                                         "leftOperandLabels(3)",
                                         "boardShapes(3)",
                                         "titleHighlight",
                                         "titleShadow",
                                         "clockPanel"};
        // Each name must stand directly or indirectly in front of the next one, so the checks
        // together fix the whole order of the list.
        for (int i = 0; i + 1 < frontToBack.size(); ++i) {
            QVERIFY2(depth(frontToBack[i]) > depth(frontToBack[i + 1]),
                     qPrintable(frontToBack[i] + " behind " + frontToBack[i + 1]));
        }
        // The starting values let the check pass when there are no buttons or no other widgets;
        // children that are not widgets are left out.
        int frontmostOther = -1;
        int backmostButton = order.size();
        for (int i = 0; i < order.size(); ++i) {
            if (!order[i]->isWidgetType()) continue;
            if (qobject_cast<QPushButton*>(order[i]) != nullptr) {
                backmostButton = std::min(backmostButton, i);
            } else {
                frontmostOther = std::max(frontmostOther, i);
            }
        }
        QVERIFY(backmostButton > frontmostOther);
    }
};

QTEST_MAIN(QuizScreenLayoutTest)
#include "QuizScreenLayoutTest.moc"
