// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFile>
#include <QLabel>
#include <QtTest>
#include <memory>

#include "screens/results/ResultScreen.h"
#include "screens/results/TopTenScreen.h"
#include "storage/RankingStore.h"
#include "storage/ShiftJis.h"
#include "support/MarkupProbe.h"
#include "support/ScreenHarness.h"

// Names in the lists and help texts come from files anyone can edit: the
// result and top-10 screens show them as they are written, never as markup.
class PlainTextTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<ScreenHarness> program;
    std::unique_ptr<MarkupProbe> probe;

    // Encodes the text to Shift JIS and fails the test if it cannot be encoded. It creates the
    // parent folders first, then truncates the file so no bytes from an earlier file remain. The
    // test also fails if fewer bytes are written than were encoded.
    void writeFile(const QString& relative, const QString& text) {
        const auto bytes = storage::toShiftJis(text);
        QVERIFY(bytes.has_value());
        QDir(program->folder.path()).mkpath(QFileInfo(relative).path());
        QFile file(program->path(relative));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(*bytes), bytes->size());
    }
    // A list of two named records, an image tag and bold markup, then empty entries.
    void writeMarkupList(int pattern) {
        // The first record is named with the image tag and holds 1, 2, 100. The second is named
        // with the bold markup and holds 2, 0, 90. The eight entries added after them make ten
        // records in all.
        QString text = probe->imageTag() + "\r\n 1 \r\n 2 \r\n 100 \r\n" + MarkupProbe::boldTag() +
                       "\r\n 2 \r\n 0 \r\n 90 \r\n";
        for (int i = 0; i < 8; ++i) text += "\r\n 59 \r\n 59 \r\n 0 \r\n";
        writeFile(QStringLiteral("kei2/t2a%1.txt").arg(pattern), text);
    }
    // Checks all ten name cells, putting the cell's text in the failure message. Each cell must be
    // plain text and must not show the probe's picture. Both raw tags must also appear, character
    // for character, somewhere in the list.
    void expectNamesLiteral(const QWidget* screen) {
        QStringList shown;
        for (int row = 1; row <= 10; ++row) {
            QLabel* cell = control<QLabel>(screen, "names", row);
            QVERIFY2(!MarkupProbe::showsThePicture(cell), qPrintable(cell->text()));
            QCOMPARE(cell->textFormat(), Qt::PlainText);
            shown << cell->text();
        }
        QVERIFY(shown.contains(probe->imageTag()));
        QVERIFY(shown.contains(MarkupProbe::boldTag()));
    }

  private slots:
    // Each test gets a fresh harness folder. The probe works in that same folder, and
    // createMissing fills in the lists that are not there yet.
    void init() {
        program = std::make_unique<ScreenHarness>();
        probe = std::make_unique<MarkupProbe>(program->folder.path());
        storage::RankingStore(program->folder.path()).createMissing();
    }
    void cleanup() {
        program.reset();
        probe.reset();
    }

    // After grading: the stored names, the name being typed and the help text.
    void resultScreenShowsTextAsWritten() {
        writeMarkupList(3);
        // The help file has one tag per line. The screen is expected to show it with a leading
        // newline and CRLF turned into newlines.
        writeFile(QStringLiteral("se2t/he2t3.txt"),
                  probe->imageTag() + "\r\n" + MarkupProbe::boldTag() + "\r\n");
        // These steps run in the same order as grading: the quiz is shown, the result is set, the
        // result screen is shown and the quiz is hidden.
        program->app.choice = {3, 30, domain::LayoutSize::Standard};
        program->app.screens.show(app::ScreenId::Quiz);
        // No misses at 0 minutes 30 seconds scores 100 and beats the stored 1:02 at 100, so the
        // screen opens in Naming with the tags still in the list.
        program->app.lastResult = {0, 0, 30};
        program->app.screens.show(app::ScreenId::Result);
        program->app.screens.hide(app::ScreenId::Quiz);
        auto* screen = program->screen<screens::ResultScreen>(app::ScreenId::Result);
        QVERIFY(screen != nullptr);
        QCOMPARE(screen->state(), domain::ResultState::Naming);

        expectNamesLiteral(screen);
        QVERIFY(!MarkupProbe::showsThePicture(control<QLabel>(screen, "helpText")));
        QCOMPARE(control<QLabel>(screen, "helpText")->textFormat(), Qt::PlainText);
        QCOMPARE(control<QLabel>(screen, "helpText")->text(),
                 "\n" + probe->imageTag() + "\n" + MarkupProbe::boldTag());
        // The name being typed must be plain text as well, because the keyboard adds to it one
        // character at a time.
        QCOMPARE(control<QLabel>(screen, "typedNameLabel")->textFormat(), Qt::PlainText);
    }

    // The data view of the same list.
    void topTenScreenShowsNamesAsWritten() {
        writeMarkupList(104);
        // The data view needs only the pattern and the layout, so neither a quiz nor a result is
        // set up.
        program->app.choice.patternNo = 104;
        program->app.choice.layout = LayoutSize::Large;
        program->app.screens.show(app::ScreenId::TopTen);
        auto* screen = program->screen<screens::TopTenScreen>(app::ScreenId::TopTen);
        QVERIFY(screen != nullptr);
        expectNamesLiteral(screen);
    }
};

QTEST_MAIN(PlainTextTest)
#include "PlainTextTest.moc"
