// SPDX-License-Identifier: GPL-3.0-or-later

#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "app/StartUp.h"
#include "screens/menu/MenuScreen.h"
#include "screens/results/TopTenScreen.h"
#include "storage/RankingStore.h"
#include "support/QuizScreenHarness.h"
#include "ui/DesignLayout.h"
#include "ui/FittingLabel.h"
#include "ui/TextFit.h"

namespace {

// Every factor the screen fit can show a window at, and the dense ones
// beyond: from 0.6 to 2.0 in steps of 0.01.
QList<double> everyFactor() {
    QList<double> factors;
    // Counting in whole hundredths from 60 to 200 gives 141 factors. Each value is the closest
    // double to its two-decimal figure, where adding 0.01 over and over would let the values
    // drift.
    for (int hundredths = 60; hundredths <= 200; ++hundredths) factors << hundredths / 100.0;
    return factors;
}

// The texts of a window that do not show whole at the window's factor.
QStringList cutTexts(QWidget* window) {
    window->grab();  // paints every control, as the screen would
    QStringList cut;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        // Controls hidden in this window, and those that ui::textRoom rejects, are skipped.
        if (!control->isVisibleTo(window) || !ui::textRoom(control)) continue;
        const auto* fitting = qobject_cast<ui::FittingLabel*>(control);
        // A FittingLabel draws with its fitted font, which can be smaller than the control's own
        // font, so that fitted font is the one measured.
        const QFont shown = fitting != nullptr ? fitting->fittedFont() : control->font();
        if (ui::textFits(control, shown)) continue;
        QString text;
        if (const auto* label = qobject_cast<QLabel*>(control)) text = label->text();
        if (const auto* button = qobject_cast<QAbstractButton*>(control)) text = button->text();
        // Each entry names the control, its text, the font's pixel size and the control's size, so
        // a failure shows which text was cut at which size.
        cut << QStringLiteral("%1 \"%2\" %3px in %4x%5")
                   .arg(control->objectName(), text)
                   .arg(shown.pixelSize())
                   .arg(control->width())
                   .arg(control->height());
    }
    return cut;
}

// Shows the window at every factor and keeps one line for each factor that cuts a text. An empty
// result means every factor fits. A window without a DesignLayout returns "no layout", which the
// callers' QVERIFY2 reports as a failure.
QString walkFactors(QWidget* window) {
    ui::DesignLayout* layout = ui::DesignLayout::ofWindow(window);
    if (layout == nullptr) return QStringLiteral("no layout");
    QStringList faults;
    for (double factor : everyFactor()) {
        layout->showAtFactor(factor);
        const QStringList cut = cutTexts(window);
        if (!cut.isEmpty())
            faults << QString::number(factor) + ": " + cut.join(QStringLiteral(", "));
    }
    // Only the first eight failing factors are kept, so the failure message stays readable. The
    // window is left at the last factor, 2.0.
    return faults.mid(0, 8).join(QLatin1Char('\n'));
}

// Returns null when no push button has that object name. quizScreenWithItsHelp checks for null
// only on the help button and the help line.
QPushButton* buttonNamed(QWidget* window, const char* name) {
    return window->findChild<QPushButton*>(QLatin1String(name));
}

}  // namespace

// No text is cut at any factor a window can be shown at: a text that would
// overflow its control at a factor is drawn smaller until it fits.
class TextFitTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QuizScreenHarness> program;

  private slots:
    void init() {
        program = std::make_unique<QuizScreenHarness>();
        // Each test starts from a new harness, and the ranking store's missing files are created
        // in its folder before any screen opens.
        storage::RankingStore(program->folder.path()).createMissing();
    }
    void cleanup() { program.reset(); }

    // Walks the menu in two states: first with its help lines shown, then after the data button is
    // pressed.
    void menuWithItsHelpLines() {
        app::startProgram(program->app);
        auto* menu = program->screen<screens::MenuScreen>(app::ScreenId::Menu);
        click(control<QPushButton>(menu, "helpButton"));
        QVERIFY(control<QLabel>(menu, "helpLines", 3)->isVisible());
        const QString faults = walkFactors(menu);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        click(control<QPushButton>(menu, "dataButton"));
        const QString dataFaults = walkFactors(menu);
        QVERIFY2(dataFaults.isEmpty(), qPrintable(dataFaults));
    }

    void topTenWithItsFailureLine() {
        // The test then expects the erase to fail and its failure line to appear, so the walk also
        // measures that line's text.
        QVERIFY(QDir(program->path("kei2")).removeRecursively());
        program->app.screens.show(app::ScreenId::TopTen);
        auto* data = program->screen<screens::TopTenScreen>(app::ScreenId::TopTen);
        click(control<QPushButton>(data, "eraseButton"));
        QVERIFY(control<QLabel>(data, "eraseFailedLabel")->isVisible());
        const QString faults = walkFactors(data);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }

    // The help text and its line at every stage a pupil meets them.
    void quizScreenWithItsHelp_data() {
        QTest::addColumn<LayoutSize>("size");
        QTest::newRow("800x600") << LayoutSize::Standard;
        QTest::newRow("1024x768") << LayoutSize::Large;
    }
    void quizScreenWithItsHelp() {
        QFETCH(LayoutSize, size);
        // The layout size is set before the screen is opened.
        program->app.choice.layout = size;
        screens::QuizScreen* test = program->open();
        QPushButton* help = buttonNamed(test, "helpButton");
        QVERIFY(help != nullptr);
        click(help);
        QString faults = walkFactors(test);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        // The second help click comes before start is pressed; after start, a third click brings
        // up the help line checked below.
        click(help);
        click(buttonNamed(test, "startButton"));
        click(help);
        QLabel* helpLine = test->findChild<QLabel*>(QStringLiteral("helpLine"));
        QVERIFY(helpLine != nullptr);
        faults = walkFactors(test);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        // The line that was cut on common school screens ("…画面になりま").
        if (helpLine->isVisible()) {
            // The walk left the window at factor 2.0. Showing it at 0.96 and grabbing it again
            // lays out the line at that factor. The height of its word-wrapped text must then fit
            // inside the contents rect.
            ui::DesignLayout::ofWindow(test)->showAtFactor(0.96);
            test->grab();
            const QFontMetrics metrics(helpLine->font());
            QVERIFY(
                metrics.boundingRect(helpLine->contentsRect(), Qt::TextWordWrap, helpLine->text())
                    .height() <= helpLine->contentsRect().height());
        }
    }

    // Grades straight after start with no answers typed. The result window must then be visible
    // before its texts are walked.
    void resultScreen() {
        screens::QuizScreen* test = program->open();
        click(buttonNamed(test, "startButton"));
        click(buttonNamed(test, "gradeButton"));
        ui::ScreenWindow* results = program->app.screens.window(app::ScreenId::Result);
        QVERIFY(results != nullptr && results->isVisible());
        const QString faults = walkFactors(results);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }
};

QTEST_MAIN(TextFitTest)
#include "TextFitTest.moc"
