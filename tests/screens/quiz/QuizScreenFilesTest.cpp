// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <QFile>
#include <QtTest>

#include "storage/ShiftJis.h"
#include "support/QuizScreenHarness.h"

using domain::BoardState;

namespace {

// The help line's expected text, compared character for character.
const QString kHelpLine = QStringLiteral("式の隣のボタンを押すと、答えの入力画面になります。");

// Built once by a lambda that runs at once: ten names 00.gif to 99.gif, eleven score names 0点 to
// 100点 in steps of 10, and six more, 27 in all.
const QStringList kPictureNames = [] {
    QStringList names;
    // Both %1 take the same argument: d = 3 gives "33.gif".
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

// The pictures and help texts the quiz screen reads beside the program, as they should be and
// as they should never be: missing, damaged, huge.
class QuizScreenFilesTest : public QObject {
    Q_OBJECT

  private:
    // Each test function builds its own harness, because some pass a layout size and a flag;
    // cleanup() drops it.
    std::unique_ptr<QuizScreenHarness> program;
    screens::QuizScreen* screen() const { return program->screen(); }

    void writeFile(const QString& relative, const QByteArray& bytes) {
        QVERIFY(program->writeFile(relative, bytes));
    }
    // Stage n is written to se2t/he2t1n.txt, e.g. stage 2 goes to se2t/he2t12.txt. The optional is
    // checked before it is dereferenced.
    void writeHelp(int stage, const QString& text) {
        const auto bytes = storage::toShiftJis(text);
        QVERIFY(bytes.has_value());
        writeFile(QStringLiteral("se2t/he2t1%1.txt").arg(stage), *bytes);
    }
    // Returns "<hidden>" for a hidden label, so a hidden label and a shown but empty one give
    // different results.
    QString shownHelp() const {
        return control<QLabel>(screen(), "helpText")->isVisible()
                   ? control<QLabel>(screen(), "helpText")->text()
                   : QStringLiteral("<hidden>");
    }

    // A whole test to its end: start, answers (one wrong), grading, back, correction, help.
    bool takeWholeTest() {
        if (!pupilClicks(control<QPushButton>(screen(), "helpButton"))) return false;
        if (!pupilClicks(control<QPushButton>(screen(), "startButton"))) return false;
        for (int slot = 0; slot < screens::QuizScreen::kSlotCount; ++slot) {
            // Slot 0 gets a wrong answer, so grading finds exactly one wrong. Correcting it
            // afterwards must give GradedAllRight.
            const int value = slot == 0 ? program->wrong(0) : program->correct(slot);
            if (!typeAnswer(screen(), slot, value)) return false;
        }
        if (!pupilClicks(control<QPushButton>(screen(), "gradeButton"))) return false;
        if (!leaveResults(*program)) return false;
        if (!typeAnswer(screen(), 0, program->correct(0))) return false;
        // The closing start click happens only when the board is all right, and it begins the next
        // test.
        return screen()->boardState() == BoardState::GradedAllRight &&
               pupilClicks(control<QPushButton>(screen(), "startButton"));
    }

  private slots:
    void cleanup() { program.reset(); }

    // The help text follows what the pupil does, line by line from its file, and the help line
    // comes with the board.
    void helpTextsFollowThePupil() {
        program = std::make_unique<QuizScreenHarness>();
        // Both CRLF and commas break lines, so "A,B" shows as "A\nB". The shown text starts with a
        // newline.
        writeHelp(1, QStringLiteral("はじめを　おしてね。\r\nA,B\r\n"));
        // An empty line is kept: "\r\n\r\n" shows as "\n\n".
        writeHelp(2, QStringLiteral("こたえの ボタン\r\n\r\nさいてん"));
        writeHelp(3, QStringLiteral("すうじ,ＯＫ\r\n"));
        program->open();

        QCOMPARE(shownHelp(), QStringLiteral("<hidden>"));
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "helpButton")));
        QCOMPARE(shownHelp(), QStringLiteral("\nはじめを　おしてね。\nA\nB"));
        QVERIFY(!control<QLabel>(screen(), "helpLine")->isVisible());

        QVERIFY(pupilClicks(control<QPushButton>(screen(), "startButton")));
        QCOMPARE(shownHelp(), QStringLiteral("\nこたえの ボタン\n\nさいてん"));
        QVERIFY(control<QLabel>(screen(), "helpLine")->isVisible());
        QCOMPARE(control<QLabel>(screen(), "helpLine")->text(), kHelpLine);

        // Opening an answer box switches to the stage-3 text and hides the help line. Keypad OK
        // brings both back.
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "answerBoxes", 6)));
        QCOMPARE(shownHelp(), QStringLiteral("\nすうじ\nＯＫ"));
        QVERIFY(!control<QLabel>(screen(), "helpLine")->isVisible());
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "digitKeys", 8)));
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "keypadOkKey")));
        QCOMPARE(shownHelp(), QStringLiteral("\nこたえの ボタン\n\nさいてん"));
        QVERIFY(control<QLabel>(screen(), "helpLine")->isVisible());

        // With help off, opening a box keeps everything hidden. Turning help on again shows the
        // stage-3 text, since the keypad is open.
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "helpButton")));
        QCOMPARE(shownHelp(), QStringLiteral("<hidden>"));
        QVERIFY(!control<QLabel>(screen(), "helpLine")->isVisible());
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "answerBoxes", 2)));
        QCOMPARE(shownHelp(), QStringLiteral("<hidden>"));
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "helpButton")));
        QCOMPARE(shownHelp(), QStringLiteral("\nすうじ\nＯＫ"));
    }

    // Help stays on through the next test; a screen loaded again starts with it off.
    void helpLastsUntilTheScreenIsLoadedAgain() {
        program = std::make_unique<QuizScreenHarness>();
        program->open();
        // takeWholeTest turned help on, and it is still on after the next start.
        QVERIFY(takeWholeTest());
        QVERIFY(control<QLabel>(screen(), "helpText")->isVisible());
        QVERIFY(control<QLabel>(screen(), "helpLine")->isVisible());

        program->app.screens.close(app::ScreenId::Quiz);
        program->open();
        QVERIFY(!control<QLabel>(screen(), "helpText")->isVisible());
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "helpButton")));
        QVERIFY(control<QLabel>(screen(), "helpText")->isVisible());
        QVERIFY(!control<QLabel>(screen(), "helpText")->text().isEmpty());
    }

    // Without pas2t/ and se2t/ the pupil still takes a whole test: controls without pictures,
    // empty help texts.
    void missingFilesLeaveThePicturesOut() {
        program = std::make_unique<QuizScreenHarness>(LayoutSize::Large, false);
        program->open();
        QVERIFY(shownPicture(control<QPushButton>(screen(), "startButton")).isNull());
        QVERIFY(shownPicture(control<QLabel>(screen(), "rightMarks", 0)).isNull());
        QVERIFY(takeWholeTest());
        // An empty string, not "<hidden>": help is on, but there is no text to show.
        QCOMPARE(shownHelp(), QString());
        QVERIFY(shownPicture(control<QLabel>(screen(), "scorePicture")).isNull());
        // Running, because the last start click of takeWholeTest began a new test.
        QCOMPARE(screen()->boardState(), BoardState::Running);
    }

    // Damaged pictures, a help text of megabyte lines in broken Shift-JIS, a help "file" that is
    // a folder: the screen shows what it can, quickly, and goes on.
    void damagedFilesDoNotStopTheScreen() {
        program = std::make_unique<QuizScreenHarness>(LayoutSize::Standard, false);
        for (const QString& name : kPictureNames) {
            // A valid GIF signature followed by 300 bytes of 0xff, for every picture name.
            writeFile("pas2t/" + name, QByteArray("GIF89a") + QByteArray(300, '\xff'));
        }
        QByteArray huge = storage::toShiftJis(QStringLiteral("ながい")).value();
        huge += QByteArray(2 * 1024 * 1024, '\xff');  // never a Shift-JIS byte
        // Then a line of one MiB of 'x', then a short last line.
        huge += "\r\n" + QByteArray(1024 * 1024, 'x') + "\r\nend\r\n";
        writeFile("se2t/he2t11.txt", huge);
        // The stage-2 help path is a folder, not a file.
        QVERIFY(QDir(program->folder.path()).mkpath("se2t/he2t12.txt"));
        QByteArray manyLines;
        // Each line ends in a comma, so every character is followed by an empty line.
        for (int i = 0; i < 100000; ++i) manyLines += "\x82\xa0,\r\n";
        writeFile("se2t/he2t13.txt", manyLines);
        program->open();

        QVERIFY(pupilClicks(control<QPushButton>(screen(), "helpButton")));
        const QString stage1 = control<QLabel>(screen(), "helpText")->text();
        QVERIFY(stage1.startsWith(QStringLiteral("\nながい")));
        QVERIFY(stage1.contains(QChar::ReplacementCharacter));
        // The file is over 3 MB, yet fewer than 2000 characters are shown.
        QVERIFY(stage1.size() < 2000);

        QVERIFY(pupilClicks(control<QPushButton>(screen(), "startButton")));
        // The stage-2 "file" is a folder, so the help is shown but empty.
        QCOMPARE(shownHelp(), QString());
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "answerBoxes", 0)));
        QVERIFY(control<QLabel>(screen(), "helpText")->isVisible());
        QVERIFY(control<QLabel>(screen(), "helpText")
                    ->text()
                    .startsWith(QStringLiteral("\nあ\n\nあ\n")));
        QVERIFY(control<QLabel>(screen(), "helpText")->text().size() < 2000);

        QVERIFY(pupilClicks(control<QPushButton>(screen(), "digitKeys", 1)));
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "keypadOkKey")));
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "gradeButton")));
        QVERIFY(leaveResults(*program));
        QCOMPARE(screen()->boardState(), BoardState::GradedSomeWrong);
        // The damaged score picture shows nothing, and grading still completes.
        QVERIFY(shownPicture(control<QLabel>(screen(), "scorePicture")).isNull());
    }
};

QTEST_MAIN(QuizScreenFilesTest)
#include "QuizScreenFilesTest.moc"
