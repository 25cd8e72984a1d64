// SPDX-License-Identifier: GPL-3.0-or-later

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <initializer_list>
#include <memory>

#include "domain/NameKeys.h"
#include "fonts/Twips.h"
#include "screens/menu/MenuScreen.h"
#include "screens/results/ResultScreen.h"
#include "screens/results/TopTenScreen.h"
#include "storage/RankingStore.h"
#include "storage/ShiftJis.h"
#include "support/DesignColours.h"
#include "support/FindControl.h"
#include "support/ScreenHarness.h"
#include "support/SmallDisk.h"
#include "ui/Controls.h"

namespace {

// The bytes of an empty entry and of a number line, as the file holds them.
const QByteArray kEmptyEntryBytes("\r\n 59 \r\n 59 \r\n 0 \r\n");
const QString kSaveFailed = QStringLiteral("きろくを　のこせませんでした。");

// Builds a record from a UTF-16 literal. Minutes, seconds and score are narrowed to int16, the
// width the records keep.
domain::RankingRecord rankingRecord(const char16_t* name, int minutes, int seconds, int score) {
    return {QString::fromUtf16(name), static_cast<std::int16_t>(minutes),
            static_cast<std::int16_t>(seconds), static_cast<std::int16_t>(score)};
}

// Ten 100-point results, none slower than 5 minutes; the second has negative
// seconds, as a damaged or hand-made file might.
domain::RankingList tenFastHundreds() {
    // Each of the ten records gets a two-character name made from the key of the same index, for
    // example key 0 twice for the first.
    domain::RankingList list;
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i] = rankingRecord(u"", 1, static_cast<int>(i), 100);
        list[i].name =
            domain::keyCharacter(static_cast<int>(i)) + domain::keyCharacter(static_cast<int>(i));
    }
    // This record is stored as 3 minutes and -5 seconds. The table is expected to show it as 2 and
    // 55.
    list[1] = rankingRecord(u"いい", 3, -5, 100);
    // The last place, 5:00 at 100 points, is the bar a new 100-point result has to beat.
    list[9] = rankingRecord(u"ここ", 5, 0, 100);
    return list;
}

// Reads the four cells of one table row (name, minutes, seconds, score) so a row can be compared
// as a whole.
QStringList rowOf(const QWidget* screen, int row) {
    return {control<QLabel>(screen, "names", row)->text(),
            control<QLabel>(screen, "minutes", row)->text(),
            control<QLabel>(screen, "seconds", row)->text(),
            control<QLabel>(screen, "scores", row)->text()};
}

// A record with 59 minutes is an empty entry, and the table shows it as four blank cells. Any
// other record shows its numbers as plain decimals.
QStringList rowOf(const domain::RankingRecord& r) {
    if (r.minutes == 59) return {r.name, "", "", ""};
    return {r.name, QString::number(r.minutes), QString::number(r.seconds),
            QString::number(r.score)};
}

}  // namespace

// The result screen as a pupil meets it after grading: the score, the
// message, the list, the name keyboard and the saved file.
class ResultScreenTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<ScreenHarness> program;

    // Looks up the result screen each time it is called, so a test sees a closed or reopened
    // screen instead of a stale pointer.
    screens::ResultScreen* results() const {
        return program->screen<screens::ResultScreen>(app::ScreenId::Result);
    }

    QString kei2(int pattern) const {
        return program->path(QStringLiteral("kei2/t2a%1.txt").arg(pattern));
    }
    // A list that cannot be read gives a marker instead of empty bytes, so a missing file never
    // equals an empty expectation.
    QByteArray fileBytes(int pattern) const {
        QFile file(kei2(pattern));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    void store(int pattern, const domain::RankingList& list) {
        QVERIFY(storage::RankingStore(program->folder.path()).write(pattern, list));
    }

    // What grading does: the quiz screen, already open, shows the result
    // screen and hides itself.
    void grade(int pattern, int missCount, int minutes, int seconds,
               LayoutSize size = LayoutSize::Standard) {
        // The choice and lastResult are set before the result screen is shown, so the screen opens
        // on this result.
        program->app.choice = {pattern, 30, size};
        program->app.screens.show(app::ScreenId::Quiz);
        program->app.lastResult = {missCount, minutes, seconds};
        program->app.screens.show(app::ScreenId::Result);
        program->app.screens.hide(app::ScreenId::Quiz);
        QVERIFY(results() != nullptr);
        // Grading must leave the result screen visible; every test below starts from that state.
        QCOMPARE(program->status(app::ScreenId::Result), app::ScreenRegistry::Status::Visible);
    }

    // Each number is an index into the name keyboard, for example domain::kBlankKey for the blank.
    void type(std::initializer_list<int> keys) {
        for (int key : keys)
            click(control<QPushButton>(results(), "nameKeys", static_cast<std::size_t>(key)));
    }

    // Every key and every naming control must match shown. The back button must be the opposite:
    // visible only when naming is over.
    void expectNameEntryShown(bool shown) {
        screens::ResultScreen* f = results();
        for (int key = 0; key < domain::kNameKeyCount; ++key) {
            QCOMPARE(control<QPushButton>(f, "nameKeys", key)->isVisible(), shown);
        }
        for (QWidget* w : std::initializer_list<QWidget*>{
                 control<QPushButton>(f, "okButton"), control<QPushButton>(f, "clearNameButton"),
                 control<QLabel>(f, "typedNameLabel"), control<QLabel>(f, "namePrompt"),
                 control<QLabel>(f, "helpText")}) {
            QCOMPARE(w->isVisible(), shown);
        }
        // The panels stay; only what lies on them goes.
        QVERIFY(control<ui::ShapeBox>(f, "keyboardPanel")->isVisible());
        QVERIFY(control<ui::ShapeBox>(f, "namePanel")->isVisible());
        QCOMPARE(control<QPushButton>(f, "backButton")->isVisible(), !shown);
    }

    // Rows other than lit keep the design's colour for their place. Passing 0 means no row is lit,
    // since the rows run from 1 to 10.
    void expectRowLit(int lit) {
        for (int row = 1; row <= 10; ++row) {
            const QColor expected =
                row == lit ? QColor(192, 255, 255) : designcolours::rankingRow(row);
            for (QWidget* cell : rankingRowCells(results(), row)) {
                QCOMPARE(ui::background(cell), expected);
            }
        }
    }

    // Compares frameGeometry, so the window frame counts in the size. Both sides go through
    // fonts::px with the same factor.
    void expectOuterSize(int widthTwips, int heightTwips, double factor) {
        QCOMPARE(results()->frameGeometry().size(),
                 QSize(fonts::px(widthTwips, factor), fonts::px(heightTwips, factor)));
    }

  private slots:
    void init() {
        program = std::make_unique<ScreenHarness>();
        // Copies the program's files into the test folder, so help texts and lists are read from
        // there.
        program->copyProgramFiles();
        storage::RankingStore(program->folder.path()).createMissing();
    }
    void cleanup() { program.reset(); }

    // From the first grading to a saved name, then the name found again by
    // the next test and, after a restart, in the data view.
    void wholePathFromGradingToTheDataView() {
        // Starts from the menu as the real program does. Pressing pattern 102 must open the quiz
        // before it is graded.
        app::startProgram(program->app);
        click(control<QPushButton>(program->screen<screens::MenuScreen>(app::ScreenId::Menu),
                                   "patternButtons", 102));
        QCOMPARE(program->status(app::ScreenId::Quiz), app::ScreenRegistry::Status::Visible);
        // Keeps the layout that the menu chose, so the size check below reflects that choice.
        grade(102, 0, 3, 7, program->app.choice.layout);
        QCOMPARE(program->status(app::ScreenId::Quiz), app::ScreenRegistry::Status::Hidden);

        screens::ResultScreen* f = results();
        QCOMPARE(f->state(), domain::ResultState::Naming);
        QCOMPARE(control<QLabel>(f, "scoreLabel")->text(), QStringLiteral(" 100　てんです。"));
        QCOMPARE(control<QLabel>(f, "messageLabel")->text(),
                 QStringLiteral("おめでとう　 1ばんです。"));
        // While naming, the new result sits in its place with "?" for a name. The empty entries
        // below it show blank cells.
        QCOMPARE(rowOf(f, 1), (QStringList{"?", "3", "7", "100"}));
        QCOMPARE(rowOf(f, 2), (QStringList{"", "", "", ""}));
        expectRowLit(1);
        expectNameEntryShown(true);
        // The help text always begins with a newline, whatever the help file holds.
        QVERIFY(control<QLabel>(f, "helpText")->text().startsWith(QLatin1Char('\n')));

        type({15, 42, 2});  // た ろ う
        QCOMPARE(control<QLabel>(f, "typedNameLabel")->text(), QStringLiteral("たろう"));
        click(control<QPushButton>(f, "okButton"));

        // The saved name is written first, followed by 3 minutes, 7 seconds and 100 points. The
        // nine entries that follow are empty.
        const QByteArray taro("\x82\xbd\x82\xeb\x82\xa4\r\n 3 \r\n 7 \r\n 100 \r\n");
        QCOMPARE(fileBytes(102), taro + kEmptyEntryBytes.repeated(9));
        // Saving keeps the same screen object open and visible. Only its state and controls
        // change.
        QCOMPARE(results(), f);
        QCOMPARE(program->status(app::ScreenId::Result), app::ScreenRegistry::Status::Visible);
        QCOMPARE(f->state(), domain::ResultState::Saved);
        QCOMPARE(control<QLabel>(f, "messageLabel")->text(),
                 QStringLiteral("おめでとう　 1ばんです。"));
        QCOMPARE(rowOf(f, 1), (QStringList{"たろう", "3", "7", "100"}));
        expectRowLit(1);
        expectNameEntryShown(false);
        // In the Saved state the screen keeps its full size, computed with factor 1.25.
        QCOMPARE(f->size(), QSize(fonts::px(12195, 1.25), fonts::px(8835, 1.25)));

        click(control<QPushButton>(f, "backButton"));  // "もどる"
        QCOMPARE(program->status(app::ScreenId::Result), app::ScreenRegistry::Status::Closed);
        QCOMPARE(program->status(app::ScreenId::Quiz), app::ScreenRegistry::Status::Visible);

        // The next test of the same pattern finds the name and starts a new one.
        grade(102, 1, 4, 0, LayoutSize::Large);
        QCOMPARE(rowOf(results(), 1), (QStringList{"たろう", "3", "7", "100"}));
        QCOMPARE(rowOf(results(), 2), (QStringList{"?", "4", "0", "90"}));
        QCOMPARE(control<QLabel>(results(), "typedNameLabel")->text(), QString());
        // Fourteen presses of the blank key fill the name to its limit.
        for (int i = 0; i < 14; ++i) type({domain::kBlankKey});
        QCOMPARE(control<QLabel>(results(), "typedNameLabel")->text().size(), 14);
        // The back button stays hidden while naming, so the only way out is the window's close
        // button.
        QVERIFY(!control<QPushButton>(results(), "backButton")->isVisible());
        results()->close();  // the frame's close button: back, nothing saved
        // Closing the window leaves the file byte for byte as it was after the first save.
        QCOMPARE(fileBytes(102), taro + kEmptyEntryBytes.repeated(9));

        // A restart in the same folder shows the name in the data view.
        app::AppContext restarted;
        // A second AppContext is pointed at the same folder, so it reads the list saved above.
        restarted.files.setFolder(program->folder.path());
        restarted.listsFolder = program->folder.path();
        // An empty end handler, so that whatever ends this second context does nothing.
        restarted.screens.setEndHandler([] {});
        app::startProgram(restarted);
        auto* menu = restarted.screens.windowAs<screens::MenuScreen>(app::ScreenId::Menu);
        QVERIFY(menu != nullptr);
        // Pressing the data button before the pattern opens the top-10 screen instead of a quiz.
        click(control<QPushButton>(menu, "dataButton"));  // data mode
        click(control<QPushButton>(menu, "patternButtons", 102));
        auto* data = restarted.screens.windowAs<screens::TopTenScreen>(app::ScreenId::TopTen);
        QVERIFY(data != nullptr);
        QCOMPARE(rowOf(data, 1), (QStringList{"たろう", "3", "7", "100"}));
        QCOMPARE(rowOf(data, 2), (QStringList{"", "", "", ""}));
    }

    void notPlacedShrinksToTheStoredList_data() {
        QTest::addColumn<int>("missCount");
        QTest::addColumn<LayoutSize>("size");
        QTest::addColumn<QString>("message");
        // Both rows at 100 points tie the stored 5:00 at 100, and a tie is not placed. The
        // 80-point row is below every stored result.
        const QString missed = QStringLiteral("ざんねん・・・つぎはがんばりましょう。");
        QTest::newRow("100 points, 800x600") << 0 << LayoutSize::Standard << missed;
        QTest::newRow("100 points, 1024x768") << 0 << LayoutSize::Large << missed;
        QTest::newRow("80 points, 1024x768")
            << 2 << LayoutSize::Large << QStringLiteral("おしい！　９０てんまで　もうすこし。");
    }
    void notPlacedShrinksToTheStoredList() {
        QFETCH(int, missCount);
        QFETCH(LayoutSize, size);
        QFETCH(QString, message);
        const domain::RankingList stored = tenFastHundreds();
        store(7, stored);
        const QByteArray before = fileBytes(7);

        // 5:00 equals the slowest stored time, so no row is lit and the list is shown as stored.
        grade(7, missCount, 5, 0, size);
        screens::ResultScreen* f = results();
        QCOMPARE(f->state(), domain::ResultState::NotPlaced);
        // The score is 100 minus 10 per miss, for example 2 misses give 80.
        QCOMPARE(control<QLabel>(f, "scoreLabel")->text(),
                 QStringLiteral(" %1　てんです。").arg(100 - 10 * missCount));
        QCOMPARE(control<QLabel>(f, "messageLabel")->text(), message);
        for (int row = 1; row <= 10; ++row) {
            // Row 2 is skipped here and checked below, because the table shows its negative
            // seconds normalized.
            if (row == 2) continue;
            QCOMPARE(rowOf(f, row), rowOf(stored[static_cast<std::size_t>(row - 1)]));
        }
        QCOMPARE(rowOf(f, 2), (QStringList{"いい", "2", "55", "100"}));
        expectRowLit(0);
        expectNameEntryShown(false);
        // Without naming, the window shrinks to the smaller outer size, scaled by the layout's
        // design factor.
        expectOuterSize(7800, 6000, designFactor(size));
        // What stays in view: the results area and "もどる".
        QVERIFY(f->rect().contains(control<QPushButton>(f, "backButton")->geometry()));
        QVERIFY(f->rect().contains(control<QLabel>(f, "pointUnits", 10)->geometry()));

        click(control<QPushButton>(f, "backButton"));
        QCOMPARE(program->status(app::ScreenId::Quiz), app::ScreenRegistry::Status::Visible);
        QCOMPARE(program->status(app::ScreenId::Result), app::ScreenRegistry::Status::Closed);
        // Going back without placing must leave the file untouched.
        QCOMPARE(fileBytes(7), before);
    }

    void placedResultIsLitAndNamed_data() {
        QTest::addColumn<int>("missCount");
        QTest::addColumn<int>("storedKind");  // 0 empty list, 1 three results, 2 nine better
        QTest::addColumn<int>("rank");
        QTest::addColumn<QString>("message");
        QTest::newRow("100 points, empty list")
            << 0 << 0 << 1 << QStringLiteral("おめでとう　 1ばんです。");
        QTest::newRow("0 points, empty list")
            << 10 << 0 << 1 << QStringLiteral("もうすこし　がんばりましょう。");
        QTest::newRow("80 points, third")
            << 2 << 1 << 3 << QStringLiteral("おしい！　９０てんまで　もうすこし。");
        QTest::newRow("90 points, tenth")
            << 1 << 2 << 10 << QStringLiteral("おめでとう　 10ばんです。");
    }
    void placedResultIsLitAndNamed() {
        QFETCH(int, missCount);
        QFETCH(int, storedKind);
        QFETCH(int, rank);
        QFETCH(QString, message);
        // Starts from the default list and overwrites only the records that the case needs.
        domain::RankingList stored = domain::defaultList();
        if (storedKind == 1) {
            // 80 points at 12:34 ranks after い at 90 and before う at 70, although う is faster.
            // This shows that score ranks before time.
            stored[0] = rankingRecord(u"あ", 1, 0, 100);
            stored[1] = rankingRecord(u"い", 2, 0, 90);
            stored[2] = rankingRecord(u"う", 1, 0, 70);
        } else if (storedKind == 2) {
            stored = tenFastHundreds();
            // The new result is slower than every stored 100, but 90 points beats the last record
            // at 80, so it takes row 10.
            stored[1] = rankingRecord(u"いい", 1, 1, 100);
            stored[9] = rankingRecord(u"ここ", 1, 0, 80);
        }
        store(0, stored);
        const QByteArray before = fileBytes(0);

        // Pattern 0 is used here, so the lowest pattern number is covered too.
        grade(0, missCount, 12, 34);
        screens::ResultScreen* f = results();
        QCOMPARE(f->state(), domain::ResultState::Naming);
        QCOMPARE(control<QLabel>(f, "messageLabel")->text(), message);
        expectRowLit(rank);
        QCOMPARE(rowOf(f, rank),
                 (QStringList{"?", "12", "34", QString::number(100 - 10 * missCount)}));
        // Rows above the new result match the stored list one to one.
        for (int row = 1; row < rank; ++row) {
            QCOMPARE(rowOf(f, row), rowOf(stored[static_cast<std::size_t>(row - 1)]));
        }
        // Rows below it are the stored records moved down by one, so the stored tenth record drops
        // off the table.
        for (int row = rank + 1; row <= 10; ++row) {
            QCOMPARE(rowOf(f, row), rowOf(stored[static_cast<std::size_t>(row - 2)]));
        }
        expectNameEntryShown(true);
        QCOMPARE(control<QLabel>(f, "typedNameLabel")->text(), QString());
        // Here fonts::px takes no factor, unlike the Large layout checks above.
        QCOMPARE(f->size(), QSize(fonts::px(12195), fonts::px(8835)));
        QCOMPARE(fileBytes(0), before);  // nothing is saved before "OK"
    }

    void keysTypeUpToFourteenCharacters() {
        grade(1, 0, 1, 0);
        screens::ResultScreen* f = results();
        // Fourteen different keys, the last being the blank, give the fourteen characters below.
        type({0, 1, 2, 3, 4, 35, 36, 37, 43, 44, 45, 71, 72, domain::kBlankKey});
        const QString fourteen = QStringLiteral("あいうえおやゆよわをんゃゅ　");
        QCOMPARE(control<QLabel>(f, "typedNameLabel")->text(), fourteen);
        // A fifteenth key is ignored: the label and the session's name length both stay at 14.
        type({10});  // the fifteenth
        QCOMPARE(control<QLabel>(f, "typedNameLabel")->text(), fourteen);
        QCOMPARE(f->session().nameEntry().nameLength(), 14);

        click(control<QPushButton>(f, "clearNameButton"));  // "やりなおし"
        QCOMPARE(control<QLabel>(f, "typedNameLabel")->text(), QString());
        // Fifteen presses of one key leave fourteen characters, as above.
        type({70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70});
        QCOMPARE(control<QLabel>(f, "typedNameLabel")->text(), QString(14, QChar(u'ぽ')));
        click(control<QPushButton>(f, "okButton"));
        // Fourteen two-byte characters take 28 bytes, and the CRLF brings the name line to 30
        // bytes.
        QCOMPARE(fileBytes(1).left(30), QByteArray("\x82\xdb").repeated(14) + "\r\n");
    }

    void okNeedsAName() {
        grade(2, 0, 1, 0);
        const QByteArray before = fileBytes(2);
        screens::ResultScreen* f = results();
        // OK with no name, and OK after typing and clearing, both leave the screen in Naming with
        // the file unchanged.
        click(control<QPushButton>(f, "okButton"));
        type({5, 6});
        click(control<QPushButton>(f, "clearNameButton"));
        click(control<QPushButton>(f, "okButton"));
        QCOMPARE(f->state(), domain::ResultState::Naming);
        QVERIFY(!control<QPushButton>(f, "backButton")->isVisible());
        QCOMPARE(fileBytes(2), before);

        // A name of blanks is a name.
        type({domain::kBlankKey});
        // A single blank is saved as the name, with 1 minute, 0 seconds and 100 points, followed
        // by nine empty entries.
        click(control<QPushButton>(f, "okButton"));
        QCOMPARE(f->state(), domain::ResultState::Saved);
        QCOMPARE(fileBytes(2),
                 QByteArray("\x81\x40\r\n 1 \r\n 0 \r\n 100 \r\n") + kEmptyEntryBytes.repeated(9));
        // "OK" is gone with the keyboard; pressing it anyway saves nothing more.
        const QByteArray saved = fileBytes(2);
        // The hidden button is pressed from code, so this checks that a second save does not
        // change the file.
        control<QPushButton>(f, "okButton")->click();
        QCOMPARE(fileBytes(2), saved);
    }

    // A failed save is told; the pupil can still leave, and nothing on disk
    // is harmed. (Tests run as root, so the failure is made by the folder's
    // shape, not by permissions.)
    void failedSaveIsTold_data() {
        QTest::addColumn<bool>("kei2IsAFile");
        QTest::newRow("kei2 is a plain file") << true;
        QTest::newRow("the list's path is a folder") << false;
    }
    void failedSaveIsTold() {
        QFETCH(bool, kei2IsAFile);
        QDir folder(program->folder.path());
        const QByteArray plain("not a folder\r\n");
        if (kei2IsAFile) {
            // kei2 is replaced by a plain file, so no list can be written under it.
            QVERIFY(QDir(program->path("kei2")).removeRecursively());
            QFile file(program->path("kei2"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(plain);
        } else {
            // The list's own path is made a folder, so the save cannot replace it.
            QVERIFY(QFile::remove(kei2(4)));
            QVERIFY(folder.mkdir("kei2/t2a4.txt"));
        }
        // Remembers the other entries in kei2 so that any temporary file left after the failed
        // save shows up.
        const QStringList kei2Before =
            kei2IsAFile
                ? QStringList()
                : QDir(program->path("kei2")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        grade(4, 0, 2, 2);
        screens::ResultScreen* f = results();
        // An unreadable list counts as empty, so even a failing save starts in Naming at rank 1.
        QCOMPARE(f->state(), domain::ResultState::Naming);  // an unreadable list counts as empty
        type({0});
        click(control<QPushButton>(f, "okButton"));
        QCOMPARE(f->state(), domain::ResultState::SaveFailed);
        // The failure message replaces the rank message, and the keyboard goes away so the pupil
        // can use back.
        QCOMPARE(control<QLabel>(f, "messageLabel")->text(), kSaveFailed);
        expectNameEntryShown(false);
        QCOMPARE(program->status(app::ScreenId::Result), app::ScreenRegistry::Status::Visible);

        if (kei2IsAFile) {
            QFile file(program->path("kei2"));
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The plain file that stood in for kei2 must still hold its bytes.
            QCOMPARE(file.readAll(), plain);
        } else {
            QVERIFY(QFileInfo(kei2(4)).isDir());
            QCOMPARE(QDir(program->path("kei2")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                     kei2Before);  // no temporary file left behind
        }
        click(control<QPushButton>(f, "backButton"));
        QCOMPARE(program->status(app::ScreenId::Quiz), app::ScreenRegistry::Status::Visible);
    }

    // A full disk: the pupil is told the name could not be kept, the list on
    // disk is the one from before, and the table shows that list, no row lit.
    void fullDiskSaveIsTold() {
        // Uses a 256-sized disk at the kei2 path, and skips the test where such a disk cannot be
        // mounted.
        SmallDisk disk(program->path("kei2"), 256);
        if (!disk.mounted()) QSKIP(qPrintable(disk.why()));
        // Fills in the missing lists again after SmallDisk is set up at the kei2 path.
        storage::RankingStore(program->folder.path()).createMissing();
        store(6, tenFastHundreds());
        const QByteArray before = fileBytes(6);
        // The disk is filled only after the list is stored, so the only thing that fails is the
        // save of the new name.
        disk.fill();

        grade(6, 0, 0, 30);
        screens::ResultScreen* f = results();
        QCOMPARE(f->state(), domain::ResultState::Naming);
        type({0, 1, 2});
        click(control<QPushButton>(f, "okButton"));
        QCOMPARE(f->state(), domain::ResultState::SaveFailed);
        QCOMPARE(control<QLabel>(f, "messageLabel")->text(), kSaveFailed);
        QCOMPARE(fileBytes(6), before);
        // After the failure, the table goes back to the stored list and no row is lit.
        QCOMPARE(f->session().shownList(), tenFastHundreds());
        for (int row = 1; row <= 10; ++row) {
            QCOMPARE(ui::background(control<QLabel>(f, "names", row)),
                     designcolours::rankingRow(row));
        }
        click(control<QPushButton>(f, "backButton"));
        QCOMPARE(program->status(app::ScreenId::Quiz), app::ScreenRegistry::Status::Visible);
    }

    // Another program on the same folder saves a better result while this
    // pupil types a name: both are kept, and the pupil is shown the place
    // the result really got.
    void resultSavedMeanwhileByAnotherProgramIsKept() {
        // The list is empty, so 3:00 at 100 points is first when naming starts.
        grade(8, 0, 3, 0);
        screens::ResultScreen* f = results();
        QCOMPARE(f->state(), domain::ResultState::Naming);
        QCOMPARE(control<QLabel>(f, "messageLabel")->text(),
                 QStringLiteral("おめでとう　 1ばんです。"));
        type({0});

        QProcess other;
        // The helper program saves a faster 100 (2:00) to pattern 8 while this screen waits for
        // its name. The test waits up to 30 seconds.
        other.start(QStringLiteral(RANKING_SAVE_HELPER),
                    {"save", program->folder.path(), "8", "100", "2", "0", "ほか"});
        QVERIFY(other.waitForFinished(30000));
        QCOMPARE(other.exitCode(), 0);

        // OK writes into the list as it now is on disk, so the other result stays in row 1 and
        // this one moves to row 2.
        click(control<QPushButton>(f, "okButton"));
        QCOMPARE(f->state(), domain::ResultState::Saved);
        QCOMPARE(control<QLabel>(f, "messageLabel")->text(),
                 QStringLiteral("おめでとう　 2ばんです。"));
        QCOMPARE(rowOf(f, 1), (QStringList{"ほか", "2", "0", "100"}));
        QCOMPARE(rowOf(f, 2), (QStringList{"あ", "3", "0", "100"}));
        expectRowLit(2);
        // The file holds both results in rank order, followed by eight empty entries.
        QCOMPARE(fileBytes(8), *storage::toShiftJis(QStringLiteral("ほか")) +
                                   "\r\n 2 \r\n 0 \r\n 100 \r\n" +
                                   *storage::toShiftJis(QStringLiteral("あ")) +
                                   "\r\n 3 \r\n 0 \r\n 100 \r\n" + kEmptyEntryBytes.repeated(8));
    }

    // Records a damaged file does not hold are empty: nothing of an earlier
    // opening (another pattern's list) is shown or saved into this one.
    void recordsNotReadAreEmpty() {
        // First loads a full list for pattern 3, where 9:00 is not placed, so the screen has shown
        // another list before pattern 5.
        store(3, tenFastHundreds());
        grade(3, 0, 9, 0);
        QCOMPARE(results()->state(), domain::ResultState::NotPlaced);
        click(control<QPushButton>(results(), "backButton"));

        // Two valid records, to which 3000 invalid bytes and a partial record are appended below.
        const QByteArray sound(
            "\x82\xa0\r\n 1 \r\n 0 \r\n 100 \r\n\x82\xa2\r\n 2 \r\n 0 \r\n 100 \r\n");
        QFile damaged(kei2(5));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(sound + QByteArray(3000, '\xff') + "\r\n 1 \r\n");
        damaged.close();

        // 9:00 at 100 ranks third, behind the two valid 100s at 1:00 and 2:00.
        grade(5, 0, 9, 0);
        screens::ResultScreen* f = results();
        QCOMPARE(f->state(), domain::ResultState::Naming);
        QCOMPARE(rowOf(f, 3), (QStringList{"?", "9", "0", "100"}));
        // Rows after the new one are empty, not the records of pattern 3 shown before.
        for (int row = 4; row <= 10; ++row) QCOMPARE(rowOf(f, row), (QStringList{"", "", "", ""}));
        type({2});
        click(control<QPushButton>(f, "okButton"));
        // The save keeps the two valid records, adds the new one and pads the list to ten with
        // seven empty entries.
        QCOMPARE(fileBytes(5), sound + QByteArray("\x82\xa4\r\n 9 \r\n 0 \r\n 100 \r\n") +
                                   kEmptyEntryBytes.repeated(7));
    }

    void helpTextItemByItem_data() {
        QTest::addColumn<int>("content");  // 0 missing, 1 lines and commas, 2 huge and invalid
        QTest::newRow("missing file") << 0;
        QTest::newRow("lines and commas") << 1;
        QTest::newRow("huge line of invalid bytes") << 2;
    }
    void helpTextItemByItem() {
        QFETCH(int, content);
        const QString path = program->path("se2t/he2t3.txt");
        // Removes the copied help file, so the case that writes nothing tests a missing file.
        QFile::remove(path);
        if (content != 0) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (content == 1) {
                file.write(*storage::toShiftJis(
                    QStringLiteral("おめでとう！\r\n,あ, い\r\n\r\nおわり\r\n")));
            } else {
                // 3 MiB of 0xff bytes, which are not valid Shift JIS.
                file.write(QByteArray(3 * 1024 * 1024, '\xff'));
            }
        }
        grade(6, 0, 1, 0);
        const QString text = control<QLabel>(results(), "helpText")->text();
        // A missing help file gives empty text, with no leading newline.
        if (content == 0) QCOMPARE(text, QString());
        // Each comma also starts a new line, and items are trimmed. For example ", い" becomes "い",
        // and a trailing CRLF adds no empty item.
        if (content == 1) QCOMPARE(text, QStringLiteral("\nおめでとう！\n\nあ\nい\n\nおわり"));
        if (content == 2) {
            QVERIFY(text.startsWith(QLatin1Char('\n')));
            // Text from a huge file is limited to 16 KiB plus the leading newline, and the invalid
            // bytes show up as replacement characters.
            QVERIFY(text.size() <= 16 * 1024 + 1);
            QVERIFY(text.contains(QChar::ReplacementCharacter));
        }
        // A help file that is bad or missing does not stop naming.
        QCOMPARE(results()->state(), domain::ResultState::Naming);
    }

    // Closing the window from its frame leads back to the graded board, in
    // any state, without saving.
    void frameCloseLeadsBackToTheBoard() {
        // Three misses give 70 points, and a name is partly typed before the window is closed.
        grade(8, 3, 1, 0);
        const QByteArray before = fileBytes(8);
        type({0, 1});
        results()->close();
        QCOMPARE(program->status(app::ScreenId::Result), app::ScreenRegistry::Status::Closed);
        QCOMPARE(program->status(app::ScreenId::Quiz), app::ScreenRegistry::Status::Visible);
        QCOMPARE(fileBytes(8), before);
        // Closing the result window does not end the program: the end handler is never reached.
        QCOMPARE(program->endCount, 0);
    }
};

QTEST_MAIN(ResultScreenTest)
#include "ResultScreenTest.moc"
