// SPDX-License-Identifier: GPL-3.0-or-later

#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include "storage/ShiftJis.h"
#include "support/MarkupProbe.h"
#include "support/PictureBomb.h"
#include "support/QuizScreenHarness.h"

using domain::BoardState;

// Pictures and help texts beside the program are files anyone can replace:
// the quiz screen shows help as written and refuses pictures it cannot
// afford, and the pupil still takes a whole test.
class QuizScreenUntrustedFilesTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QuizScreenHarness> program;
    screens::QuizScreen* screen() const { return program->screen(); }

    void writeFile(const QString& relative, const QByteArray& bytes) {
        QVERIFY(program->writeFile(relative, bytes));
    }

  private slots:
    void cleanup() { program.reset(); }

    void helpTextIsShownAsWritten() {
        program = std::make_unique<QuizScreenHarness>();
        const MarkupProbe probe(program->folder.path());
        const QString text = probe.imageTag() + "\r\n" + MarkupProbe::boldTag();
        writeFile("se2t/he2t11.txt", storage::toShiftJis(text).value());
        program->open();
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "helpButton")));
        QVERIFY(!MarkupProbe::showsThePicture(control<QLabel>(screen(), "helpText")));
        QCOMPARE(control<QLabel>(screen(), "helpText")->textFormat(), Qt::PlainText);
        QCOMPARE(control<QLabel>(screen(), "helpText")->text(),
                 "\n" + probe.imageTag() + "\n" + MarkupProbe::boldTag());
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "startButton")));
        QCOMPARE(control<QLabel>(screen(), "helpLine")->textFormat(), Qt::PlainText);
    }

    // A 34-byte picture declaring 5600x5600 pixels on a button and on the marks, and a pipe in
    // place of a key's picture: those controls show none; the rest show theirs.
    void oversizedAndSpecialPicturesAreLeftOut() {
        program = std::make_unique<QuizScreenHarness>();
        writeFile("pas2t/はじめ.gif", pictureBomb());
        writeFile("pas2t/まる.gif", pictureBomb());
        const QString pipe = program->path("pas2t/22.gif");
        QFile::remove(pipe);
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

        QElapsedTimer timer;
        timer.start();
        program->open();
        qInfo("the quiz screen opened in %lld ms", timer.elapsed());
        QVERIFY(shownPicture(control<QPushButton>(screen(), "startButton")).isNull());
        QVERIFY(shownPicture(control<QLabel>(screen(), "rightMarks", 0)).isNull());
        QVERIFY(shownPicture(control<QPushButton>(screen(), "digitKeys", 2)).isNull());
        QCOMPARE(shownPicture(control<QPushButton>(screen(), "digitKeys", 1)),
                 pictureFile(*program, "pas2t/11.gif"));

        // All answers right: the marks have no picture, the score has its own.
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "startButton")));
        for (int slot = 0; slot < screens::QuizScreen::kSlotCount; ++slot) {
            QVERIFY(typeAnswer(screen(), slot, program->correct(slot)));
        }
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "gradeButton")));
        QVERIFY(leaveResults(*program));
        QCOMPARE(screen()->boardState(), BoardState::GradedAllRight);
        QVERIFY(control<QLabel>(screen(), "rightMarks", 0)->isVisible());
        QVERIFY(shownPicture(control<QLabel>(screen(), "rightMarks", 0)).isNull());
        QCOMPARE(shownPicture(control<QLabel>(screen(), "scorePicture")),
                 pictureFile(*program, "pas2t/100点.gif"));
    }
};

QTEST_MAIN(QuizScreenUntrustedFilesTest)
#include "QuizScreenUntrustedFilesTest.moc"
