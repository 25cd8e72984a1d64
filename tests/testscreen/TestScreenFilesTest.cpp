// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <QFile>
#include <QtTest>

#include "TestScreenHarness.h"
#include "storage/ShiftJis.h"

using testscreen::BoardState;

namespace {

const QString kHelpLine = QStringLiteral("式の隣のボタンを押すと、答えの入力画面になります。");

const QStringList kPictureNames = [] {
    QStringList names;
    for (int d = 0; d < 10; ++d) names << QStringLiteral("%1%1.gif").arg(d);
    for (int score = 0; score <= 100; score += 10) names << QStringLiteral("%1点.gif").arg(score);
    names << "ＯＫ１.gif"
          << "はじめ.gif"
          << "さいてん.gif"
          << "もういちど.gif"
          << "まる.gif"
          << "まる２.gif";
    return names;
}();

}  // namespace

// The pictures and help texts the test screen reads beside the program, as they should be and
// as they should never be: missing, damaged, huge.
class TestScreenFilesTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<TestScreenHarness> program;
    TestScreen* screen() const { return program->screen(); }

    // A failed write is recorded as a test failure, but QVERIFY returns only from this helper, so
    // the calling test goes on.
    void writeFile(const QString& relative, const QByteArray& bytes) {
        QVERIFY(program->writeFile(relative, bytes));
    }
    // The text is encoded to Shift-JIS before writing, so the screen reads the same bytes a real
    // help file would hold; stage N goes to se2t/he2t1N.txt.
    void writeHelp(int stage, const QString& text) {
        const auto bytes = results::toShiftJis(text);
        QVERIFY(bytes.has_value());
        writeFile(QStringLiteral("se2t/he2t1%1.txt").arg(stage), *bytes);
    }
    // "<hidden>" separates a hidden label from a visible but empty one, which the missing and
    // damaged file tests expect as QString().
    QString shownHelp() const {
        return screen()->helpText->isVisible() ? screen()->helpText->text()
                                               : QStringLiteral("<hidden>");
    }

    // A whole test to its end: start, answers (one wrong), grading, back, correction, help.
    bool takeWholeTest() {
        // Help is switched on first, so every stage's text is shown and the label stays visible
        // after the test.
        if (!pupilClicks(screen()->helpButton)) return false;
        if (!pupilClicks(screen()->startButton)) return false;
        for (int slot = 0; slot < TestScreen::kSlotCount; ++slot) {
            // Only slot 0 gets a wrong answer, so grading ends with some wrong; correcting it
            // afterwards must bring the board to GradedAllRight.
            const int value = slot == 0 ? program->wrong(0) : program->correct(slot);
            if (!typeAnswer(screen(), slot, value)) return false;
        }
        if (!pupilClicks(screen()->gradeButton)) return false;
        if (!leaveResults(*program)) return false;
        if (!typeAnswer(screen(), 0, program->correct(0))) return false;
        return screen()->boardState() == BoardState::GradedAllRight &&
               pupilClicks(screen()->startButton);
    }

  private slots:
    // QtTest calls this after each test function, so every test builds its own harness and folder.
    void cleanup() { program.reset(); }

    // The help text follows what the pupil does, line by line from its file, and the help line
    // comes with the board.
    void helpTextsFollowThePupil() {
        program = std::make_unique<TestScreenHarness>();
        writeHelp(1, QStringLiteral("はじめを　おしてね。\r\nA,B\r\n"));
        // The empty middle line is kept as a blank line, unlike the trailing one in stage 1.
        writeHelp(2, QStringLiteral("こたえの ボタン\r\n\r\nさいてん"));
        writeHelp(3, QStringLiteral("すうじ,ＯＫ\r\n"));
        program->open();

        QCOMPARE(shownHelp(), QStringLiteral("<hidden>"));
        QVERIFY(pupilClicks(screen()->helpButton));
        QCOMPARE(shownHelp(), QStringLiteral("\nはじめを　おしてね。\nA\nB"));
        QVERIFY(!screen()->helpLine->isVisible());

        QVERIFY(pupilClicks(screen()->startButton));
        QCOMPARE(shownHelp(), QStringLiteral("\nこたえの ボタン\n\nさいてん"));
        QVERIFY(screen()->helpLine->isVisible());
        QCOMPARE(screen()->helpLine->text(), kHelpLine);

        // Choosing an answer box moves the help to stage 3 and hides the help line; the keypad OK
        // at 271 returns to stage 2.
        QVERIFY(pupilClicks(screen()->answerBoxes[6]));
        QCOMPARE(shownHelp(), QStringLiteral("\nすうじ\nＯＫ"));
        QVERIFY(!screen()->helpLine->isVisible());
        QVERIFY(pupilClicks(screen()->digitKeys[8]));
        QVERIFY(pupilClicks(screen()->keypadOkKey));
        QCOMPARE(shownHelp(), QStringLiteral("\nこたえの ボタン\n\nさいてん"));
        QVERIFY(screen()->helpLine->isVisible());

        // Turning help off hides both labels; choosing a box while it is off shows nothing, and
        // turning it on again shows the current stage 3 text.
        QVERIFY(pupilClicks(screen()->helpButton));
        QCOMPARE(shownHelp(), QStringLiteral("<hidden>"));
        QVERIFY(!screen()->helpLine->isVisible());
        QVERIFY(pupilClicks(screen()->answerBoxes[2]));
        QCOMPARE(shownHelp(), QStringLiteral("<hidden>"));
        QVERIFY(pupilClicks(screen()->helpButton));
        QCOMPARE(shownHelp(), QStringLiteral("\nすうじ\nＯＫ"));
    }

    // Help stays on through the next test; a screen loaded again starts with it off.
    void helpLastsUntilTheScreenIsLoadedAgain() {
        program = std::make_unique<TestScreenHarness>();
        program->open();
        QVERIFY(takeWholeTest());
        QVERIFY(screen()->helpText->isVisible());
        QVERIFY(screen()->helpLine->isVisible());

        // Closing and reopening loads a fresh screen, which must start with help off even though
        // it was on before.
        program->app.screens.close(ScreenId::Test);
        program->open();
        QVERIFY(!screen()->helpText->isVisible());
        QVERIFY(pupilClicks(screen()->helpButton));
        QVERIFY(screen()->helpText->isVisible());
        QVERIFY(!screen()->helpText->text().isEmpty());
    }

    // Without pas2t/ and se2t/ the pupil still takes a whole test: controls without pictures,
    // empty help texts.
    void missingFilesLeaveThePicturesOut() {
        program = std::make_unique<TestScreenHarness>(2, false);
        program->open();
        QVERIFY(shownPicture(screen()->startButton).isNull());
        QVERIFY(shownPicture(screen()->rightMarks[0]).isNull());
        QVERIFY(takeWholeTest());
        QCOMPARE(shownHelp(), QString());
        QVERIFY(shownPicture(screen()->scorePicture).isNull());
        // takeWholeTest ends by pressing start, so the board is running a new test.
        QCOMPARE(screen()->boardState(), BoardState::Running);
    }

    // Damaged pictures, a help text of megabyte lines in broken Shift-JIS, a help "file" that is
    // a folder: the screen shows what it can, quickly, and goes on.
    void damagedFilesDoNotStopTheScreen() {
        program = std::make_unique<TestScreenHarness>(1, false);
        // All 27 names (ten doubled digits, eleven scores from 0 to 100, six buttons and marks)
        // get a GIF header followed by bytes that cannot decode.
        for (const QString& name : kPictureNames) {
            writeFile("pas2t/" + name, QByteArray("GIF89a") + QByteArray(300, '\xff'));
        }
        QByteArray huge = results::toShiftJis(QStringLiteral("ながい")).value();
        huge += QByteArray(2 * 1024 * 1024, '\xff');  // never a Shift-JIS byte
        huge += "\r\n" + QByteArray(1024 * 1024, 'x') + "\r\nend\r\n";
        writeFile("se2t/he2t11.txt", huge);
        // A folder with the stage 2 file's name cannot be read as text, and the screen shows empty
        // help for it (337).
        QVERIFY(QDir(program->folder.path()).mkpath("se2t/he2t12.txt"));
        QByteArray manyLines;
        // 100000 lines, each ending in a comma, give an empty piece after every entry, which
        // appears as the blank line in the prefix expected at 340.
        for (int i = 0; i < 100000; ++i) manyLines += "\x82\xa0,\r\n";
        writeFile("se2t/he2t13.txt", manyLines);
        program->open();

        QVERIFY(pupilClicks(screen()->helpButton));
        const QString stage1 = screen()->helpText->text();
        QVERIFY(stage1.startsWith(QStringLiteral("\nながい")));
        QVERIFY(stage1.contains(QChar::ReplacementCharacter));
        // The limit shows the screen keeps only the start of a huge text instead of displaying
        // megabytes.
        QVERIFY(stage1.size() < 2000);

        QVERIFY(pupilClicks(screen()->startButton));
        QCOMPARE(shownHelp(), QString());
        QVERIFY(pupilClicks(screen()->answerBoxes[0]));
        QVERIFY(screen()->helpText->isVisible());
        QVERIFY(screen()->helpText->text().startsWith(QStringLiteral("\nあ\n\nあ\n")));
        QVERIFY(screen()->helpText->text().size() < 2000);

        QVERIFY(pupilClicks(screen()->digitKeys[1]));
        QVERIFY(pupilClicks(screen()->keypadOkKey));
        QVERIFY(pupilClicks(screen()->gradeButton));
        QVERIFY(leaveResults(*program));
        QCOMPARE(screen()->boardState(), BoardState::GradedSomeWrong);
        // With every picture damaged, no score picture is shown, yet grading still completes.
        QVERIFY(shownPicture(screen()->scorePicture).isNull());
    }
};

QTEST_MAIN(TestScreenFilesTest)
#include "TestScreenFilesTest.moc"
