// SPDX-License-Identifier: GPL-3.0-or-later

#include <QTimer>
#include <QtTest>

#include "support/QuizScreenHarness.h"

using domain::BoardState;

// The clock of the quiz screen on a scripted time of day: what it shows, what it hands on to
// the result screen, and the time limit, which grades as the grade button does.
class QuizScreenClockTest : public QObject {
    Q_OBJECT

  private:
    // A new harness per test function: init() builds it and cleanup() drops it, so each function,
    // and each data row of the data-driven ones, starts on a fresh screen and a fresh scripted
    // clock.
    std::unique_ptr<QuizScreenHarness> program;
    screens::QuizScreen* screen() const { return program->screen(); }

    // The scripted time is set before open() and the start click, so the screen takes this time as
    // the start. Returns whether the click went through, so callers can wrap it in QVERIFY.
    bool startAt(QTime time) {
        program->clock->time = time;
        program->open();
        return pupilClicks(control<QPushButton>(screen(), "startButton"));
    }
    // A failing QVERIFY inside a helper only returns from the helper, not from the test function
    // that called it.
    void tickAt(QTime time) { QVERIFY(program->tickAt(time)); }
    // Converts the reading's fields to int so QCOMPARE compares like types. The int{} form refuses
    // a narrowing conversion at compile time.
    void expectHandedOn(int minutes, int seconds) {
        QCOMPARE(int{screen()->clockReading().elapsedMin}, minutes);
        QCOMPARE(int{screen()->clockReading().elapsedSec}, seconds);
    }

  private slots:
    void init() { program = std::make_unique<QuizScreenHarness>(); }
    void cleanup() { program.reset(); }

    // Opening the screen alone leaves the clock stopped and the label empty, not "0:00:00".
    void stoppedUntilTheFirstStart() {
        program->open();
        QVERIFY(!control<QTimer>(screen(), "clockTimer")->isActive());
        QCOMPARE(control<QLabel>(screen(), "elapsedTimeLabel")->text(), QString());
    }

    // 0:00:00 at once; then the clock sleeps until the next whole second of the time of day.
    void showsZeroAtStartAndWakesEachSecond() {
        // Starting at 10:00:00.300, the next whole second is 10:00:01.000, so the first interval
        // is 1000 - 300 = 700 ms.
        QVERIFY(startAt(QTime(10, 0, 0, 300)));
        QCOMPARE(control<QLabel>(screen(), "elapsedTimeLabel")->text(), QStringLiteral("0:00:00"));
        expectHandedOn(0, 0);
        QVERIFY(control<QTimer>(screen(), "clockTimer")->isActive());
        QCOMPARE(control<QTimer>(screen(), "clockTimer")->interval(), 700);

        // At 10:00:01.004 the next whole second is 4 ms short of 1000 away, so the interval is
        // 996. The interval is worked out again at each tick. Only 0.704 s have really passed, yet
        // the label reads 0:00:01.
        tickAt(QTime(10, 0, 1, 4));
        QCOMPARE(control<QLabel>(screen(), "elapsedTimeLabel")->text(), QStringLiteral("0:00:01"));
        QCOMPARE(control<QTimer>(screen(), "clockTimer")->interval(), 996);

        // Typing does not stop the clock.
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "answerBoxes", 4)));
        // From 10:00:00.300 to 10:04:07.000 is 4:06.7 of real time, yet the label reads 0:04:07:
        // the reading is the difference of the whole-second times of day.
        tickAt(QTime(10, 4, 7));
        QCOMPARE(control<QLabel>(screen(), "elapsedTimeLabel")->text(), QStringLiteral("0:04:07"));
        expectHandedOn(4, 7);
    }

    void readings_data() {
        QTest::addColumn<QTime>("start");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("seconds");
        QTest::newRow("within a minute")
            << QTime(10, 0, 30) << QTime(10, 1, 10) << "0:00:40" << 0 << 40;
        QTest::newRow("across the hour")
            << QTime(10, 59, 50) << QTime(11, 0, 10) << "0:00:20" << 0 << 20;
        // 23:59:50 to 00:00:10 must read 20 s, so the difference wraps over midnight instead of
        // going negative.
        QTest::newRow("across midnight")
            << QTime(23, 59, 50) << QTime(0, 0, 10) << "0:00:20" << 0 << 20;
        // 8:41:15 to 9:10:14 is 28 min 59 s; the hour digit of the label stays 0.
        QTest::newRow("long test") << QTime(8, 41, 15) << QTime(9, 10, 14) << "0:28:59" << 28 << 59;
    }

    void readings() {
        QFETCH(QTime, start);
        QFETCH(QTime, now);
        QFETCH(QString, shown);
        QFETCH(int, minutes);
        QFETCH(int, seconds);
        QVERIFY(startAt(start));
        tickAt(now);
        QCOMPARE(control<QLabel>(screen(), "elapsedTimeLabel")->text(), shown);
        expectHandedOn(minutes, seconds);
        // Ticks below the limit leave the board running.
        QCOMPARE(screen()->boardState(), BoardState::Running);
    }

    void limitGradesTheTest_data() {
        QTest::addColumn<int>("quizMinutes");
        for (int minutes : {5, 10, 20, 30}) QTest::addRow("%d minutes", minutes) << minutes;
    }

    // Graded at the tick at which the limit has elapsed, handed on as the limit and 0 seconds.
    void limitGradesTheTest() {
        QFETCH(int, quizMinutes);
        // The limit is chosen before the screen is opened and started.
        program->app.choice.quizMinutes = quizMinutes;
        // Half a second past the minute, so the real time elapsed and the whole-second reading
        // differ by 0.5 s.
        const QTime start(10, 50, 0, 500);
        QVERIFY(startAt(start));
        // Only slot 0 is answered, correctly; the other nine blanks give 9 misses and the 10点
        // picture.
        QVERIFY(typeAnswer(screen(), 0, program->correct(0)));

        // For 5 minutes this is 10:54:59.500, a reading of 4:59: the screen stays up and the timer
        // keeps running.
        tickAt(start.addSecs(60 * quizMinutes - 1));
        QCOMPARE(program->status(app::ScreenId::Quiz), app::ScreenRegistry::Status::Visible);
        QVERIFY(control<QTimer>(screen(), "clockTimer")->isActive());

        // For 5 minutes this is 10:55:00.000, a reading of exactly 5:00 after only 4:59.5 of real
        // time. The limit follows the whole-second reading.
        tickAt(QTime(10, 50, 0).addSecs(60 * quizMinutes));
        QCOMPARE(program->status(app::ScreenId::Result), app::ScreenRegistry::Status::Visible);
        QCOMPARE(program->status(app::ScreenId::Quiz), app::ScreenRegistry::Status::Hidden);
        QVERIFY(!control<QTimer>(screen(), "clockTimer")->isActive());
        expectHandedOn(quizMinutes, 0);
        // Minutes are padded to two digits: 5 gives "0:05:00", 30 gives "0:30:00".
        QCOMPARE(control<QLabel>(screen(), "elapsedTimeLabel")->text(),
                 QStringLiteral("0:%1:00").arg(quizMinutes, 2, 10, QLatin1Char('0')));
        QCOMPARE(program->app.lastResult.misses, 9);
        QCOMPARE(shownPicture(control<QLabel>(screen(), "scorePicture")),
                 pictureFile(*program, "pas2t/10点.gif"));
        // An empty string from boardMismatches means the board matched the expected description.
        QCOMPARE(boardMismatches(screen(), {BoardState::GradedSomeWrong, -1, {0}}), QString());
    }

    void limitWhileTyping_data() {
        QTest::addColumn<bool>("digitsTyped");
        QTest::newRow("digits typed so far count") << true;
        QTest::newRow("entry just begun counts the former answer") << false;
    }

    // The entry is cut short; the pupil comes back to the whole graded board, keypad closed.
    void limitWhileTyping() {
        QFETCH(bool, digitsTyped);
        program->app.choice.quizMinutes = 5;
        QVERIFY(startAt(QTime(9, 0, 0)));
        // The same string drives the digit keys and is the expected graded label.
        const QString answer = QString::number(program->correct(7));
        // In the "just begun" row, slot 7 gets its answer first and is then reopened with no
        // digits typed.
        if (!digitsTyped) QVERIFY(typeAnswer(screen(), 7, program->correct(7)));
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "answerBoxes", 7)));
        if (digitsTyped) {
            // Each character picks its digit key, e.g. 42 presses key 4, then key 2.
            for (QChar digit : answer)
                QVERIFY(
                    pupilClicks(control<QPushButton>(screen(), "digitKeys", digit.digitValue())));
        }

        // Exactly 5 minutes after 9:00:00, so grading happens while the keypad is open.
        tickAt(QTime(9, 5, 0));
        QCOMPARE(program->status(app::ScreenId::Result), app::ScreenRegistry::Status::Visible);
        QCOMPARE(program->app.lastResult.misses, 9);
        expectHandedOn(5, 0);
        // The typed row shows the digits typed so far. The other row is expected to show an empty
        // label.
        QCOMPARE(control<QLabel>(screen(), "gradedAnswerLabels", 7)->text(),
                 digitsTyped ? answer : QString());

        QVERIFY(leaveResults(*program));
        QCOMPARE(boardMismatches(screen(), {BoardState::GradedSomeWrong, -1, {7}}), QString());
    }

    // The button stops the display at the time of grading and hands it on; later corrections
    // are not timed.
    void gradeButtonStopsTheClock() {
        QVERIFY(startAt(QTime(14, 30, 0, 800)));
        tickAt(QTime(14, 32, 34));
        // The time moves without a tick. The grade click reads the clock itself: 14:32:35 -
        // 14:30:00 gives 2:35, though only 2:34.6 have really passed.
        program->clock->time = QTime(14, 32, 35, 400);
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "gradeButton")));
        QCOMPARE(control<QLabel>(screen(), "elapsedTimeLabel")->text(), QStringLiteral("0:02:35"));
        expectHandedOn(2, 35);
        QVERIFY(!control<QTimer>(screen(), "clockTimer")->isActive());

        // Eight minutes later, a correction after the results screen must not change the reading
        // or restart the timer.
        program->clock->time = QTime(14, 40, 0);
        QVERIFY(leaveResults(*program));
        QVERIFY(typeAnswer(screen(), 0, program->correct(0)));
        QCOMPARE(control<QLabel>(screen(), "elapsedTimeLabel")->text(), QStringLiteral("0:02:35"));
        expectHandedOn(2, 35);
        QVERIFY(!control<QTimer>(screen(), "clockTimer")->isActive());
    }

    // もういちど starts the clock from zero at the new start.
    void nextTestRestartsTheClock() {
        QVERIFY(startAt(QTime(12, 0, 0)));
        for (int slot = 0; slot < screens::QuizScreen::kSlotCount; ++slot) {
            QVERIFY(typeAnswer(screen(), slot, program->correct(slot)));
        }
        tickAt(QTime(12, 3, 12));
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "gradeButton")));
        QVERIFY(leaveResults(*program));

        // The new start is 12:07:30.250; the label goes back to 0:00:00 at once.
        program->clock->time = QTime(12, 7, 30, 250);
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "startButton")));
        QCOMPARE(control<QLabel>(screen(), "elapsedTimeLabel")->text(), QStringLiteral("0:00:00"));
        expectHandedOn(0, 0);
        QVERIFY(control<QTimer>(screen(), "clockTimer")->isActive());
        // 12:08:31 - 12:07:30 = 1:01, counted from the new start, not from 12:00:00.
        tickAt(QTime(12, 8, 31));
        QCOMPARE(control<QLabel>(screen(), "elapsedTimeLabel")->text(), QStringLiteral("0:01:01"));
    }
};

QTEST_MAIN(QuizScreenClockTest)
#include "QuizScreenClockTest.moc"
