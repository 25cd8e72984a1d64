#include <QDir>
#include <QFile>
#include <QtTest>

#include "Form1Harness.h"
#include "results/ShiftJis.h"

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
class Form1FilesTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<Form1Harness> program;
    Form1* form() const { return program->form(); }

    void writeFile(const QString& relative, const QByteArray& bytes) {
        QDir(program->folder.path()).mkpath(QFileInfo(relative).path());
        QFile file(program->path(relative));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    void writeHelp(int stage, const QString& text) {
        const auto bytes = results::toShiftJis(text);
        QVERIFY(bytes.has_value());
        writeFile(QStringLiteral("se2t/he2t1%1.txt").arg(stage), *bytes);
    }
    QString shownHelp() const {
        return form()->Label7->isVisible() ? form()->Label7->text() : QStringLiteral("<hidden>");
    }

    // A whole test to its end: start, answers (one wrong), grading, back, correction, help.
    bool takeWholeTest() {
        if (!pupilClicks(form()->Command3)) return false;
        if (!pupilClicks(form()->Command6)) return false;
        for (int slot = 0; slot < Form1::kSlotCount; ++slot) {
            const int value = slot == 0 ? program->wrong(0) : program->correct(slot);
            if (!typeAnswer(form(), slot, value)) return false;
        }
        if (!pupilClicks(form()->Command7)) return false;
        if (!leaveResults(*program)) return false;
        if (!typeAnswer(form(), 0, program->correct(0))) return false;
        return form()->boardState() == BoardState::GradedAllRight && pupilClicks(form()->Command6);
    }

  private slots:
    void cleanup() { program.reset(); }

    // The help text follows what the pupil does, line by line from its file, and the help line
    // comes with the board.
    void helpTextsFollowThePupil() {
        program = std::make_unique<Form1Harness>();
        writeHelp(1, QStringLiteral("はじめを　おしてね。\r\nA,B\r\n"));
        writeHelp(2, QStringLiteral("こたえの ボタン\r\n\r\nさいてん"));
        writeHelp(3, QStringLiteral("すうじ,ＯＫ\r\n"));
        program->open();

        QCOMPARE(shownHelp(), QStringLiteral("<hidden>"));
        QVERIFY(pupilClicks(form()->Command3));
        QCOMPARE(shownHelp(), QStringLiteral("\nはじめを　おしてね。\nA\nB"));
        QVERIFY(!form()->Label8->isVisible());

        QVERIFY(pupilClicks(form()->Command6));
        QCOMPARE(shownHelp(), QStringLiteral("\nこたえの ボタン\n\nさいてん"));
        QVERIFY(form()->Label8->isVisible());
        QCOMPARE(form()->Label8->text(), kHelpLine);

        QVERIFY(pupilClicks(form()->Command1[6]));
        QCOMPARE(shownHelp(), QStringLiteral("\nすうじ\nＯＫ"));
        QVERIFY(!form()->Label8->isVisible());
        QVERIFY(pupilClicks(form()->Command2[8]));
        QVERIFY(pupilClicks(form()->Command4));
        QCOMPARE(shownHelp(), QStringLiteral("\nこたえの ボタン\n\nさいてん"));
        QVERIFY(form()->Label8->isVisible());

        QVERIFY(pupilClicks(form()->Command3));
        QCOMPARE(shownHelp(), QStringLiteral("<hidden>"));
        QVERIFY(!form()->Label8->isVisible());
        QVERIFY(pupilClicks(form()->Command1[2]));
        QCOMPARE(shownHelp(), QStringLiteral("<hidden>"));
        QVERIFY(pupilClicks(form()->Command3));
        QCOMPARE(shownHelp(), QStringLiteral("\nすうじ\nＯＫ"));
    }

    // Help stays on through the next test; a screen loaded again starts with it off.
    void helpLastsUntilTheScreenIsLoadedAgain() {
        program = std::make_unique<Form1Harness>();
        program->open();
        QVERIFY(takeWholeTest());
        QVERIFY(form()->Label7->isVisible());
        QVERIFY(form()->Label8->isVisible());

        program->app.screens.close(ScreenId::Form1);
        program->open();
        QVERIFY(!form()->Label7->isVisible());
        QVERIFY(pupilClicks(form()->Command3));
        QVERIFY(form()->Label7->isVisible());
        QVERIFY(!form()->Label7->text().isEmpty());
    }

    // Without pas2t/ and se2t/ the pupil still takes a whole test: controls without pictures,
    // empty help texts.
    void missingFilesLeaveThePicturesOut() {
        program = std::make_unique<Form1Harness>(2, false);
        program->open();
        QVERIFY(shownPicture(form()->Command6).isNull());
        QVERIFY(shownPicture(form()->Image1[0]).isNull());
        QVERIFY(takeWholeTest());
        QCOMPARE(shownHelp(), QString());
        QVERIFY(shownPicture(form()->Image2).isNull());
        QCOMPARE(form()->boardState(), BoardState::Running);
    }

    // Damaged pictures, a help text of megabyte lines in broken Shift-JIS, a help "file" that is
    // a folder: the screen shows what it can, quickly, and goes on.
    void damagedFilesDoNotStopTheScreen() {
        program = std::make_unique<Form1Harness>(1, false);
        for (const QString& name : kPictureNames) {
            writeFile("pas2t/" + name, QByteArray("GIF89a") + QByteArray(300, '\xff'));
        }
        QByteArray huge = results::toShiftJis(QStringLiteral("ながい")).value();
        huge += QByteArray(2 * 1024 * 1024, '\xff');  // never a Shift-JIS byte
        huge += "\r\n" + QByteArray(1024 * 1024, 'x') + "\r\nend\r\n";
        writeFile("se2t/he2t11.txt", huge);
        QVERIFY(QDir(program->folder.path()).mkpath("se2t/he2t12.txt"));
        QByteArray manyLines;
        for (int i = 0; i < 100000; ++i) manyLines += "\x82\xa0,\r\n";
        writeFile("se2t/he2t13.txt", manyLines);
        program->open();

        QVERIFY(pupilClicks(form()->Command3));
        const QString stage1 = form()->Label7->text();
        QVERIFY(stage1.startsWith(QStringLiteral("\nながい")));
        QVERIFY(stage1.contains(QChar::ReplacementCharacter));
        QVERIFY(stage1.size() < 2000);

        QVERIFY(pupilClicks(form()->Command6));
        QCOMPARE(shownHelp(), QString());
        QVERIFY(pupilClicks(form()->Command1[0]));
        QVERIFY(form()->Label7->isVisible());
        QVERIFY(form()->Label7->text().startsWith(QStringLiteral("\nあ\n\nあ\n")));
        QVERIFY(form()->Label7->text().size() < 2000);

        QVERIFY(pupilClicks(form()->Command2[1]));
        QVERIFY(pupilClicks(form()->Command4));
        QVERIFY(pupilClicks(form()->Command7));
        QVERIFY(leaveResults(*program));
        QCOMPARE(form()->boardState(), BoardState::GradedSomeWrong);
        QVERIFY(shownPicture(form()->Image2).isNull());
    }
};

QTEST_MAIN(Form1FilesTest)
#include "Form1FilesTest.moc"
