// SPDX-License-Identifier: GPL-3.0-or-later

#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include "TestScreenHarness.h"
#include "storage/ShiftJis.h"
#include "support/MarkupProbe.h"
#include "support/PictureBomb.h"

using testscreen::BoardState;

// Pictures and help texts beside the program are files anyone can replace:
// the test screen shows help as written and refuses pictures it cannot
// afford, and the pupil still takes a whole test.
class TestScreenUntrustedFilesTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<TestScreenHarness> program;
    TestScreen* screen() const { return program->screen(); }

    void writeFile(const QString& relative, const QByteArray& bytes) {
        QVERIFY(program->writeFile(relative, bytes));
    }

  private slots:
    void cleanup() { program.reset(); }

    void helpTextIsShownAsWritten() {
        program = std::make_unique<TestScreenHarness>();
        const MarkupProbe probe(program->folder.path());
        const QString text = probe.imageTag() + "\r\n" + MarkupProbe::boldTag();
        writeFile("se2t/he2t11.txt", results::toShiftJis(text).value());
        program->open();
        QVERIFY(pupilClicks(screen()->helpButton));
        QVERIFY(!MarkupProbe::showsThePicture(screen()->helpText));
        QCOMPARE(screen()->helpText->textFormat(), Qt::PlainText);
        QCOMPARE(screen()->helpText->text(),
                 "\n" + probe.imageTag() + "\n" + MarkupProbe::boldTag());
        QVERIFY(pupilClicks(screen()->startButton));
        QCOMPARE(screen()->helpLine->textFormat(), Qt::PlainText);
    }

    // A 34-byte picture declaring 5600x5600 pixels on a button and on the marks, and a pipe in
    // place of a key's picture: those controls show none; the rest show theirs.
    void oversizedAndSpecialPicturesAreLeftOut() {
        program = std::make_unique<TestScreenHarness>();
        writeFile("pas2t/はじめ.gif", pictureBomb());
        writeFile("pas2t/まる.gif", pictureBomb());
        const QString pipe = program->path("pas2t/22.gif");
        QFile::remove(pipe);
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

        QElapsedTimer timer;
        timer.start();
        program->open();
        qInfo("the test screen opened in %lld ms", timer.elapsed());
        QVERIFY(shownPicture(screen()->startButton).isNull());
        QVERIFY(shownPicture(screen()->rightMarks[0]).isNull());
        QVERIFY(shownPicture(screen()->digitKeys[2]).isNull());
        QCOMPARE(shownPicture(screen()->digitKeys[1]), pictureFile(*program, "pas2t/11.gif"));

        // All answers right: the marks have no picture, the score has its own.
        QVERIFY(pupilClicks(screen()->startButton));
        for (int slot = 0; slot < TestScreen::kSlotCount; ++slot) {
            QVERIFY(typeAnswer(screen(), slot, program->correct(slot)));
        }
        QVERIFY(pupilClicks(screen()->gradeButton));
        QVERIFY(leaveResults(*program));
        QCOMPARE(screen()->boardState(), BoardState::GradedAllRight);
        QVERIFY(screen()->rightMarks[0]->isVisible());
        QVERIFY(shownPicture(screen()->rightMarks[0]).isNull());
        QCOMPARE(shownPicture(screen()->scorePicture), pictureFile(*program, "pas2t/100点.gif"));
    }
};

QTEST_MAIN(TestScreenUntrustedFilesTest)
#include "TestScreenUntrustedFilesTest.moc"
