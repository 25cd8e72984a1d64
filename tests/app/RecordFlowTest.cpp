// SPDX-License-Identifier: GPL-3.0-or-later

// The pupil's program records every test for the teacher at its first grading, by the grade
// button or by the time limit, and the name typed for the top 10 after it; a record that cannot
// be written never stops the test.

#include <QPushButton>
#include <QtTest>

#include "app/AttemptRecorder.h"
#include "screens/results/ResultScreen.h"
#include "storage/AttemptLog.h"
#include "support/FindControl.h"
#include "support/QuizScreenHarness.h"

namespace {

// Chooses a box, types the value's digits and presses OK, found as a person finds them.
bool typeInto(screens::QuizScreen* screen, int slot, int value) {
    if (!pupilClicks(control<QPushButton>(screen, "answerBoxes", slot))) return false;
    for (const QChar digit : QString::number(value)) {
        if (!pupilClicks(control<QPushButton>(screen, "digitKeys", digit.digitValue()))) {
            return false;
        }
    }
    return pupilClicks(control<QPushButton>(screen, "keypadOkKey"));
}

class RecordingProgram : public QuizScreenHarness {
  public:
    RecordingProgram() {
        app.choice.patternNo = 5;
        app.choice.quizMinutes = 5;
        app.pupil = QStringLiteral("taro");
        app.recorder = std::make_unique<app::AttemptRecorder>(
            app.listsFolder, [this](const QString& problem) { told << problem; });
    }

    storage::AttemptLog::Reading recorded() {
        app.recorder->waitForPending();
        return storage::AttemptLog(app.listsFolder).readPupil(app.pupil);
    }

    QStringList told;
};

}  // namespace

class RecordFlowTest : public QObject {
    Q_OBJECT

  private slots:
    void theFirstGradingIsRecordedWithTheBoardAndTheName() {
        RecordingProgram program;
        screens::QuizScreen* screen = program.open();
        QVERIFY(pupilClicks(control<QPushButton>(screen, "startButton")));
        program.clock->time = QTime(10, 1, 40);
        for (int slot = 0; slot < 8; ++slot) QVERIFY(typeInto(screen, slot, program.correct(slot)));
        QVERIFY(typeInto(screen, 8, program.wrong(8)));  // slot 9 is left empty
        QVERIFY(pupilClicks(control<QPushButton>(screen, "gradeButton")));

        const storage::AttemptLog::Reading reading = program.recorded();
        QCOMPARE(int(reading.record.attempts.size()), 1);
        const domain::Attempt& attempt = reading.record.attempts[0];
        QCOMPARE(attempt.pupil, QStringLiteral("taro"));
        QCOMPARE(attempt.patternNo, 5);
        QCOMPARE(attempt.timeLimitMinutes, 5);
        QCOMPARE(attempt.score, 80);
        QCOMPARE(attempt.misses, 2);
        QCOMPARE(attempt.secondsUsed, 100);
        for (int slot = 0; slot < 10; ++slot) {
            const domain::ProblemAttempt& problem = attempt.problems[std::size_t(slot)];
            QCOMPARE(domain::shownProblemOf(problem.fact), program.session->row(slot).problem);
            QCOMPARE(problem.correctAnswer, program.correct(slot));
            QCOMPARE(problem.right(), slot < 8);
        }
        QCOMPARE(attempt.problems[8].firstAnswer, std::optional<int>(program.wrong(8)));
        QCOMPARE(attempt.problems[9].firstAnswer, std::optional<int>());
        QVERIFY(attempt.name.isEmpty());

        // Corrections are not tests of their own; the name typed for the top 10 is tied to it.
        QVERIFY(leaveResults(program));
        QVERIFY(typeInto(screen, 8, program.correct(8)));
        const storage::AttemptLog::Reading named = program.recorded();
        QCOMPARE(int(named.record.attempts.size()), 1);
        QCOMPARE(named.record.attempts[0].name, QStringLiteral("あ"));
        QCOMPARE(named.record.damagedLines, 0);
        QVERIFY(program.told.isEmpty());
    }

    void aQuizEndedByTheTimeLimitIsRecordedToo() {
        RecordingProgram program;
        screens::QuizScreen* screen = program.open();
        QVERIFY(pupilClicks(control<QPushButton>(screen, "startButton")));
        QVERIFY(typeInto(screen, 0, program.correct(0)));
        program.clock->time = QTime(10, 5, 0);
        QTRY_VERIFY_WITH_TIMEOUT(program.app.screens.window(app::ScreenId::Result) != nullptr &&
                                     program.app.screens.window(app::ScreenId::Result)->isVisible(),
                                 5000);
        const storage::AttemptLog::Reading reading = program.recorded();
        QCOMPARE(int(reading.record.attempts.size()), 1);
        QCOMPARE(reading.record.attempts[0].score, 10);
        QCOMPARE(reading.record.attempts[0].secondsUsed, 300);
    }

    // The records folder cannot be made (a file is in its place): the test goes on to its result,
    // and the failure is told once however many tests follow.
    void aRecordThatCannotBeWrittenIsToldOnceAndTheQuizGoesOn() {
        RecordingProgram program;
        QFile blocker(program.path(QStringLiteral("records")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        screens::QuizScreen* screen = program.open();
        for (int test = 0; test < 2; ++test) {
            QVERIFY(pupilClicks(control<QPushButton>(screen, "startButton")));
            for (int slot = 0; slot < 10; ++slot) {
                QVERIFY(typeInto(screen, slot, program.correct(slot)));
            }
            QVERIFY(pupilClicks(control<QPushButton>(screen, "gradeButton")));
            QVERIFY(program.app.screens.window(app::ScreenId::Result)->isVisible());
            QVERIFY(leaveResults(program));
        }
        program.app.recorder->waitForPending();
        QCOMPARE(program.told.size(), 1);
        QVERIFY(program.told[0].contains(QStringLiteral("records")));
    }
};

QTEST_MAIN(RecordFlowTest)
#include "RecordFlowTest.moc"
