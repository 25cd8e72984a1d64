// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFocusFrame>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "fonts/Twips.h"
#include "screens/results/ResultScreen.h"
#include "screens/results/TopTenScreen.h"
#include "storage/RankingStore.h"
#include "support/DesignColours.h"
#include "support/ScreenHarness.h"
#include "ui/Controls.h"

namespace {

// A control as designed: where it lies in twips, its font and what it shows.
struct Designed {
    QString control;
    QRect twips;
    double points = 0;  // 0: a shape, no text
    bool bold = false;
    QString caption;    // null: set at run time, not checked
    QColor background;  // invalid: not checked
    bool shown = true;  // while the pupil types a name
};

// The key grid, column by column from the right (Left 9840 down to 240 in
// steps of 600); "・" marks a gap, "＿" the blank key.
const QStringList kKeyColumns = {
    "あいうえお", "かきくけこ", "さしすせそ", "たちつてと", "なにぬねの", "はひふへほ",
    "まみむめも", "や・ゆ・よ", "らりるれろ", "わ・・・を", "ん・・・・", "がぎぐげご",
    "ざじずぜぞ", "だぢづでど", "ばびぶべぼ", "ぱぴぷぺぽ", "ゃゅょ・＿"};

constexpr int kRowGreen[] = {192, 196, 201, 204, 208, 212, 217, 220, 224, 228};

struct Column {
    const char* array;
    int left;
    int width;
    const char* fixed;  // a fixed caption, or nullptr
};

void addTable(QList<Designed>& controls, int top, int height, const QList<Column>& columns,
              int litRow) {
    const QStringList places = {"１", "２", "３", "４", "５", "６", "７", "８", "９", "１０"};
    for (const Column& c : columns) {
        for (int row = 1; row <= 10; ++row) {
            QString caption;
            if (c.fixed) caption = QString::fromUtf8(c.fixed);
            if (QLatin1String(c.array) == QLatin1String("places")) caption = places[row - 1];
            const QColor colour =
                row == litRow ? QColor(192, 255, 255) : QColor(255, kRowGreen[row - 1], 255);
            controls << Designed{QStringLiteral("%1(%2)").arg(QLatin1String(c.array)).arg(row),
                                 {c.left, top + 360 * (row - 1), c.width, height},
                                 12,
                                 false,
                                 caption,
                                 colour};
        }
    }
}

QList<Designed> resultScreenDesign() {
    QList<Designed> d;
    d << Designed{"scoreLabel", {240, 240, 6732, 972}, 36, false, {}, QColor(192, 192, 255)};
    d << Designed{"messageLabel", {240, 1320, 6732, 372}, 16.5, false, {}, QColor(208, 208, 255)};
    d << Designed{"backButton", {6720, 5040, 972, 492}, 12, false, "もどる", {}, false};
    // The result is placed tenth, so row 10 is lit.
    addTable(d, 2040, 252,
             {{"places", 240, 372, nullptr},
              {"names", 720, 3012, nullptr},
              {"minutes", 3840, 492, nullptr},
              {"minuteUnits", 4320, 372, "分"},
              {"seconds", 4680, 492, nullptr},
              {"secondUnits", 5160, 372, "秒"},
              {"scores", 5640, 612, nullptr},
              {"pointUnits", 6240, 372, "点"}},
             10);
    d << Designed{"namePanel", {7800, 240, 4332, 5892}, 0, false, {}, QColor(0, 0, 128)};
    d << Designed{"helpText", {8160, 1920, 3612, 2292},  9.75, false,
                  {},         designcolours::kButtonFace};
    d << Designed{"namePrompt", {7920, 5040, 3972, 372},    15.75,
                  false,        "なまえを　いれてください", QColor(0, 0, 128)};
    d << Designed{"typedNameLabel",          {7920, 5520, 3972, 372}, 13.5, false, "",
                  designcolours::kButtonFace};
    d << Designed{"keyboardPanel", {120, 6120, 12012, 2652}, 0, false, {}, QColor(0, 0, 128)};
    int index = 0;
    for (int column = 0; column < kKeyColumns.size(); ++column) {
        for (int row = 0; row < 5; ++row) {
            const QChar c = kKeyColumns[column][row];
            if (c == u'・') continue;
            d << Designed{QStringLiteral("nameKeys(%1)").arg(index++),
                          {9840 - 600 * column, 6240 + 480 * row, 492, 492},
                          16.5,
                          false,
                          c == u'＿' ? QString("") : QString(c),
                          {}};
        }
    }
    d << Designed{"clearNameButton", {10680, 6240, 1332, 516}, 11.25, true, "やりなおし", {}};
    d << Designed{"okButton", {10680, 7680, 1332, 972}, 28.5, true, "OK", {}};
    return d;
}

QList<Designed> topTenScreenDesign() {
    QList<Designed> d;
    addTable(d, 840, 255,
             {{"places", 600, 375, nullptr},
              {"names", 1080, 2775, nullptr},
              {"minutes", 3960, 495, nullptr},
              {"minuteUnits", 4440, 375, "分"},
              {"seconds", 4800, 495, nullptr},
              {"secondUnits", 5280, 375, "秒"},
              {"scores", 5760, 615, nullptr},
              {"pointUnits", 6360, 375, "点"}},
             0);
    d << Designed{"eraseButton", {1080, 5400, 1932, 612}, 13.5, false, "データをけす", {}};
    d << Designed{"backButton", {5160, 5400, 1332, 612}, 13.5, false, "もどる", {}};
    // Shown only when an erase fails.
    d << Designed{"eraseFailedLabel",
                  {1080, 4560, 5412, 372},
                  12,
                  false,
                  "データを　けせませんでした。",
                  {},
                  false};
    return d;
}

// The screen's controls by their object names.
QHash<QString, QWidget*> widgetsOf(QWidget* screen) {
    QHash<QString, QWidget*> map;
    for (QWidget* child : screen->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->objectName().isEmpty()) map.insert(child->objectName(), child);
    }
    return map;
}

QString textOf(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* button = qobject_cast<QPushButton*>(w)) return button->text();
    return QString();
}

// The designed size, but for a text too wide for its control at that size ("１０" in the
// smaller layout's place column): it is drawn smaller, and then fits.
void expectDesignedOrFittedSize(QWidget* w, int designedPixels) {
    const QString text = textOf(w);
    QFont designed = w->font();
    designed.setPixelSize(designedPixels);
    const int room = w->contentsRect().width();
    if (text.isEmpty() || QFontMetrics(designed).horizontalAdvance(text) <= room) {
        QCOMPARE(w->font().pixelSize(), designedPixels);
        return;
    }
    QVERIFY2(w->font().pixelSize() < designedPixels, qPrintable(text));
    QVERIFY2(QFontMetrics(w->font()).horizontalAdvance(text) <= room, qPrintable(text));
}

QColor colourOf(QWidget* w) {
    if (auto* shape = dynamic_cast<ui::ShapeBox*>(w)) return shape->fillColor();
    return ui::background(w);
}

}  // namespace

// Every control of the result and top-10 screens at its designed place,
// size, font and caption, in the 800x600 layout and enlarged by 1.25 in the
// 1024x768 layout.
class ResultsLayoutTest : public QObject {
    Q_OBJECT

  private:
    // One program per layout, each with both screens open.
    std::map<LayoutSize, std::unique_ptr<ScreenHarness>> programs;

    ScreenHarness& program(LayoutSize size) { return *programs.at(size); }

  private slots:
    void initTestCase() {
        for (LayoutSize size : kBothLayouts) {
            auto p = std::make_unique<ScreenHarness>();
            // Nine better results and an empty tenth: the new result is placed
            // tenth and the keyboard shows.
            domain::RankingList list = domain::defaultList();
            for (std::size_t i = 0; i < 9; ++i) list[i] = {QStringLiteral("あ"), 1, 0, 100};
            QVERIFY(storage::RankingStore(p->folder.path()).write(0, list));
            p->app.choice.patternNo = 0;
            p->app.lastResult.misses = 1;
            p->app.choice.layout = size;
            p->app.screens.show(app::ScreenId::Result);
            p->app.screens.show(app::ScreenId::TopTen);
            QCOMPARE(p->screen<screens::ResultScreen>(app::ScreenId::Result)->state(),
                     domain::ResultState::Naming);
            programs[size] = std::move(p);
        }
        // Drawn as the pupil sees them (the lists are read while the windows go on painting, so
        // some of them would be drawn and some not): painting fits a text too wide for its
        // control, and a second drawing shows it fitted.
        for (auto& [size, p] : programs) {
            for (app::ScreenId id : {app::ScreenId::Result, app::ScreenId::TopTen}) {
                for (int drawing = 0; drawing < 2; ++drawing) p->app.screens.window(id)->grab();
            }
        }
    }
    void cleanupTestCase() { programs.clear(); }

    void windowsScale_data() {
        QTest::addColumn<LayoutSize>("size");
        QTest::addColumn<double>("factor");
        QTest::newRow("800x600") << LayoutSize::Standard << 1.0;
        QTest::newRow("1024x768") << LayoutSize::Large << 1.25;
    }
    void windowsScale() {
        QFETCH(LayoutSize, size);
        QFETCH(double, factor);
        screens::ResultScreen* results =
            program(size).screen<screens::ResultScreen>(app::ScreenId::Result);
        screens::TopTenScreen* data =
            program(size).screen<screens::TopTenScreen>(app::ScreenId::TopTen);
        QCOMPARE(results->size(), QSize(fonts::px(12195, factor), fonts::px(8835, factor)));
        QCOMPARE(data->size(), QSize(fonts::px(7575, factor), fonts::px(6495, factor)));
        QCOMPARE(results->windowTitle(),
                 QStringLiteral("ポラッタ計算　小学２年生　　　テスト結果"));
        QCOMPARE(data->windowTitle(),
                 QStringLiteral("ポラッタ計算　小学２年生　　　トップ１０　データ"));
    }

    void controlsStandWhereDesigned_data() {
        QTest::addColumn<bool>("resultScreen");
        QTest::addColumn<LayoutSize>("size");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("shown");
        for (LayoutSize size : kBothLayouts) {
            for (bool resultScreen : {true, false}) {
                for (const Designed& d :
                     resultScreen ? resultScreenDesign() : topTenScreenDesign()) {
                    QTest::addRow("%s %s %s", resultScreen ? "result" : "top-10",
                                  qPrintable(d.control), layoutName(size))
                        << resultScreen << size << d.control << d.twips << d.points << d.bold
                        << d.caption << d.background << d.shown;
                }
            }
        }
    }
    void controlsStandWhereDesigned() {
        QFETCH(bool, resultScreen);
        QFETCH(LayoutSize, size);
        QFETCH(QString, control);
        QFETCH(QRect, twips);
        QFETCH(double, points);
        QFETCH(bool, bold);
        QFETCH(QString, caption);
        QFETCH(QColor, background);
        QFETCH(bool, shown);
        ScreenHarness& p = program(size);
        const QHash<QString, QWidget*> widgets =
            resultScreen ? widgetsOf(p.screen<screens::ResultScreen>(app::ScreenId::Result))
                         : widgetsOf(p.screen<screens::TopTenScreen>(app::ScreenId::TopTen));
        QWidget* w = widgets.value(control);
        QVERIFY2(w != nullptr, qPrintable(control));

        const double f = designFactor(size);
        QCOMPARE(w->geometry(), QRect(fonts::px(twips.x(), f), fonts::px(twips.y(), f),
                                      fonts::px(twips.width(), f), fonts::px(twips.height(), f)));
        if (points > 0) {
            expectDesignedOrFittedSize(w, fonts::fontPixels(points, f));
            QCOMPARE(w->font().bold(), bold);
        }
        if (!caption.isNull()) QCOMPARE(textOf(w), caption);
        if (background.isValid()) QCOMPARE(colourOf(w), background);
        QCOMPARE(w->isVisible(), shown);
    }

    // Every control of the screens is in the table above. The frame that shows the keyboard
    // focus is drawn over the controls and is none of them.
    void tableCoversEveryControl() {
        screens::ResultScreen* results =
            program(LayoutSize::Standard).screen<screens::ResultScreen>(app::ScreenId::Result);
        screens::TopTenScreen* data =
            program(LayoutSize::Standard).screen<screens::TopTenScreen>(app::ScreenId::TopTen);
        auto controls = [](QWidget* window) {
            qsizetype count = 0;
            for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (qobject_cast<QFocusFrame*>(child) == nullptr) ++count;
            }
            return count;
        };
        QCOMPARE(controls(results), resultScreenDesign().size());
        QCOMPARE(controls(data), topTenScreenDesign().size());
        QCOMPARE(widgetsOf(results).size(), resultScreenDesign().size());
        QCOMPARE(widgetsOf(data).size(), topTenScreenDesign().size());
    }
};

QTEST_MAIN(ResultsLayoutTest)
#include "ResultsLayoutTest.moc"
