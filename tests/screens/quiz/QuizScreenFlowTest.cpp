// SPDX-License-Identifier: GPL-3.0-or-later

#include <QtTest>
#include <set>

#include "domain/Patterns.h"
#include "screens/menu/MenuScreen.h"
#include "support/ProblemsTestSupport.h"
#include "support/QuizScreenHarness.h"
#include "ui/Controls.h"

using domain::BoardState;

// Registers QList<int> as a metatype so the grading table's wrongSlots and emptySlots columns can
// be stored with QTest::addColumn and read back with QFETCH.
Q_DECLARE_METATYPE(QList<int>)

namespace {

// Picture the start button shows after the screen opens and before any test has run;
// pupilTakesWholeTest and menuRoundTrip compare against it.
const QString kStartPicture = QStringLiteral("pas2t/はじめ.gif");
// Picture the start button switches to once every box has been judged right, whether at the first
// grading or after corrections.
const QString kAgainPicture = QStringLiteral("pas2t/もういちど.gif");

// Passed as the pattern number to openAndStart, so the problems come from the scripted two-digit
// additions board.
constexpr int kTwoDigitAdditions = 8;

// Returns every slot index from 0 to kSlotCount - 1 that is not in excluded. An empty set gives
// the whole board, and indices outside the board are ignored. For example, allSlotsBut({0, 1})
// gives slots 2 to 9 on a ten-slot board.
std::set<int> allSlotsBut(const std::set<int>& excluded) {
    std::set<int> chosen;
    for (int slot = 0; slot < screens::QuizScreen::kSlotCount; ++slot) {
        if (excluded.count(slot) == 0) chosen.insert(slot);
    }
    return chosen;
}

}  // namespace

// The quiz screen as a pupil uses it with the mouse: a whole test, grading and corrections,
// the keypad, the colour buttons and the ways out.
class QuizScreenFlowTest : public QObject {
    Q_OBJECT

  private:
    // Each test creates its own harness, and cleanup destroys it, so no screen, colour or result
    // carries over from one test to the next.
    std::unique_ptr<QuizScreenHarness> program;
    // Valid only while a harness exists, so every test creates program before its first call here.
    screens::QuizScreen* screen() const { return program->screen(); }

    // Opens the screen as the menu does and starts a test.
    bool openAndStart(int patternNo = 0) {
        // The choice is set before open() because the screen is opened as the menu would open it,
        // with the pattern already chosen.
        program->app.choice.patternNo = patternNo;
        program->open();
        // Returns false if the start button could not be clicked, so callers can wrap the whole
        // call in QVERIFY.
        return pupilClicks(control<QPushButton>(screen(), "startButton"));
    }

    // Types either the harness's right answer or its wrong answer into each chosen box, in
    // ascending slot order because std::set is ordered. It stops and returns false at the first
    // box that cannot be typed into, leaving the later boxes untouched.
    bool answerSlots(const std::set<int>& chosen, bool right) {
        for (int slot : chosen) {
            const int value = right ? program->correct(slot) : program->wrong(slot);
            if (!typeAnswer(screen(), slot, value)) return false;
        }
        return true;
    }

    // The session of the harness with problems drawn as scripted: a board of two-digit additions
    // whose first problem is 50 + 51.
    void useScriptedBoard() {
        // Twenty numbers read in pairs give the ten problems. The first pair, 50 and 51, is why
        // emptyBoxWhoseAnswerIs101IsWrong expects correct(0) to be 101.
        program->useScriptedBoard(
            {50, 51, 10, 10, 11, 12, 60, 42, 20, 30, 45, 45, 33, 44, 70, 29, 12, 88, 10, 90});
    }

    // Joins the left operand, operator and right operand caption of each slot into one string per
    // slot. Tests compare the list before and after an action to show that the problems themselves
    // did not change.
    QStringList boardTexts() const {
        QStringList rows;
        for (int slot = 0; slot < screens::QuizScreen::kSlotCount; ++slot) {
            rows << control<QLabel>(screen(), "leftOperandLabels", slot)->text() +
                        control<QLabel>(screen(), "operatorLabels", slot)->text() +
                        control<QLabel>(screen(), "rightOperandLabels", slot)->text();
        }
        return rows;
    }

  private slots:
    // Destroys the harness after every test function, and after every data row, so the next row
    // starts from a new screen.
    void cleanup() { program.reset(); }

    // Crosses both layouts with every pattern number, so the whole walk-through runs once per
    // layout and pattern pair.
    void pupilTakesWholeTest_data() {
        QTest::addColumn<LayoutSize>("size");
        QTest::addColumn<int>("patternNo");
        for (LayoutSize size : kBothLayouts) {
            for (int patternNo : domain::kPatternNumbers) {
                QTest::addRow("%s, pattern %d", layoutName(size), patternNo) << size << patternNo;
            }
        }
    }

    // Start, choose, type, OK, grade, result screen, back, correct, all right, もういちど,
    // another test all right, メニューへ: every step as the state table says.
    void pupilTakesWholeTest() {
        QFETCH(LayoutSize, size);
        QFETCH(int, patternNo);
        program = std::make_unique<QuizScreenHarness>(size);
        program->app.choice.patternNo = patternNo;
        screens::QuizScreen* f = program->open();
        // Checks the title exactly as the screen sets it, full-width spaces included.
        QCOMPARE(f->windowTitle(), QStringLiteral("ポラッタ計算　小学２年生　　　計算テスト"));
        QCOMPARE(boardMismatches(f, {BoardState::AfterLoad}), QString());
        QCOMPARE(shownPicture(control<QPushButton>(f, "startButton")),
                 pictureFile(*program, kStartPicture));
        // No time is shown until a test has been started.
        QCOMPARE(control<QLabel>(f, "elapsedTimeLabel")->text(), QString());

        QVERIFY(pupilClicks(control<QPushButton>(f, "startButton")));
        QCOMPARE(boardMismatches(f, {BoardState::Running}), QString());
        const QStringList rows = boardTexts();
        // The ten rows must be pairwise distinct, so a board never repeats a problem.
        QCOMPARE(QSet<QString>(rows.begin(), rows.end()).size(), 10);
        for (int slot = 0; slot < screens::QuizScreen::kSlotCount; ++slot) {
            QCOMPARE(control<QPushButton>(f, "answerBoxes", slot)->text(), QString());
            QVERIFY(!program->entered(slot).has_value());
        }
        // Nothing has been graded yet, so the result the harness holds still reports no misses.
        QCOMPARE(program->app.lastResult.misses, 0);

        // Slot 0 wrong, slot 1 left empty, the others right.
        const int empty = 1;
        QVERIFY(pupilClicks(control<QPushButton>(f, "answerBoxes", 0)));
        QCOMPARE(boardMismatches(f, {BoardState::Typing, 0}), QString());
        // The keypad's OK key stays hidden until the first digit is typed; typingDigits shows it
        // becoming visible after each digit.
        QVERIFY(!control<QPushButton>(f, "keypadOkKey")->isVisible());
        const QString wrongText = QString::number(program->wrong(0));
        // Each character's digitValue picks the keypad key with that index. A wrong answer of,
        // say, 37 clicks digitKeys 3 and then digitKeys 7.
        for (QChar digit : wrongText)
            QVERIFY(pupilClicks(control<QPushButton>(f, "digitKeys", digit.digitValue())));
        QCOMPARE(control<QPushButton>(f, "answerBoxes", 0)->text(), wrongText);
        QVERIFY(pupilClicks(control<QPushButton>(f, "keypadOkKey")));
        QCOMPARE(boardMismatches(f, {BoardState::Running}), QString());
        // Pressing OK returns the board to Running and keeps the typed caption in the box.
        QCOMPARE(control<QPushButton>(f, "answerBoxes", 0)->text(), wrongText);
        QVERIFY(answerSlots(allSlotsBut({0, empty}), true));

        // Grading hides the quiz screen and shows the result screen. The wrong box and the empty
        // box each count as a miss, which gives 2.
        QVERIFY(pupilClicks(control<QPushButton>(f, "gradeButton")));
        QCOMPARE(program->status(app::ScreenId::Result), app::ScreenRegistry::Status::Visible);
        QCOMPARE(program->status(app::ScreenId::Quiz), app::ScreenRegistry::Status::Hidden);
        QCOMPARE(program->app.lastResult.misses, 2);

        // Leaving the results closes the result screen and makes the quiz visible again, with
        // every slot except 0 and the empty one marked right.
        QVERIFY(leaveResults(*program));
        QCOMPARE(program->status(app::ScreenId::Quiz), app::ScreenRegistry::Status::Visible);
        QCOMPARE(program->status(app::ScreenId::Result), app::ScreenRegistry::Status::Closed);
        QCOMPARE(boardMismatches(f, {BoardState::GradedSomeWrong, -1, allSlotsBut({0, empty})}),
                 QString());
        // Grading keeps the same ten problems on the board.
        QCOMPARE(boardTexts(), rows);
        QCOMPARE(control<QLabel>(f, "gradedAnswerLabels", 0)->text(), wrongText);
        // Two misses on this board are shown with the 80-point picture, the same pairing the
        // grading table uses.
        QCOMPARE(shownPicture(control<QLabel>(f, "scorePicture")),
                 pictureFile(*program, "pas2t/80点.gif"));

        // Correcting slot 0 marks it right straight away, without grading again. The board stays
        // GradedSomeWrong because slot 1 is still empty.
        QVERIFY(answerSlots({0}, true));
        QCOMPARE(boardMismatches(f, {BoardState::GradedSomeWrong, -1, allSlotsBut({empty})}),
                 QString());
        // The last correction moves the board to GradedAllRight and changes the start picture. The
        // result screen stays closed, because corrections never open it.
        QVERIFY(answerSlots({empty}, true));
        QCOMPARE(boardMismatches(f, {BoardState::GradedAllRight, -1, allSlotsBut({})}), QString());
        QCOMPARE(shownPicture(control<QPushButton>(f, "startButton")),
                 pictureFile(*program, kAgainPicture));
        QCOMPARE(program->status(app::ScreenId::Result), app::ScreenRegistry::Status::Closed);

        // もういちど: a fresh test on the same screen.
        QVERIFY(pupilClicks(control<QPushButton>(f, "startButton")));
        QCOMPARE(boardMismatches(f, {BoardState::Running}), QString());
        // Starting a new test clears the score picture left by the previous grading.
        QVERIFY(shownPicture(control<QLabel>(f, "scorePicture")).isNull());
        QVERIFY(answerSlots(allSlotsBut({}), true));
        QVERIFY(pupilClicks(control<QPushButton>(f, "gradeButton")));
        QCOMPARE(program->app.lastResult.misses, 0);
        QVERIFY(leaveResults(*program));
        QCOMPARE(boardMismatches(f, {BoardState::GradedAllRight, -1, allSlotsBut({})}), QString());

        // The menu button closes the quiz screen and shows the menu.
        QVERIFY(pupilClicks(control<QPushButton>(f, "menuButton")));
        QCOMPARE(program->status(app::ScreenId::Menu), app::ScreenRegistry::Status::Visible);
        QCOMPARE(program->status(app::ScreenId::Quiz), app::ScreenRegistry::Status::Closed);
    }

    void gradingCountsAndScores_data() {
        QTest::addColumn<QList<int>>("wrongSlots");
        QTest::addColumn<QList<int>>("emptySlots");
        QTest::addColumn<int>("missCount");
        QTest::addColumn<QString>("scorePicture");
        // Ten empty boxes give ten misses and the 0-point picture. Across the rows each miss takes
        // ten points off, so three misses give 70.
        QTest::newRow("nothing typed")
            << QList<int>{} << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << 10 << "pas2t/0点.gif";
        QTest::newRow("all right") << QList<int>{} << QList<int>{} << 0 << "pas2t/100点.gif";
        QTest::newRow("three wrong")
            << QList<int>{2, 5, 9} << QList<int>{} << 3 << "pas2t/70点.gif";
        // An empty box and a wrong box count the same: slots 4 and 7 make two misses, which gives
        // 80.
        QTest::newRow("one empty, one wrong")
            << QList<int>{4} << QList<int>{7} << 2 << "pas2t/80点.gif";
    }

    // The first grading: the count, the score picture, the marks and the captions left behind.
    void gradingCountsAndScores() {
        QFETCH(QList<int>, wrongSlots);
        QFETCH(QList<int>, emptySlots);
        QFETCH(int, missCount);
        QFETCH(QString, scorePicture);
        program = std::make_unique<QuizScreenHarness>();
        QVERIFY(openAndStart());
        // The right slots are the whole board minus the wrong and empty ones. For the "one empty,
        // one wrong" row that is every slot except 4 and 7.
        std::set<int> right = allSlotsBut(std::set<int>(wrongSlots.begin(), wrongSlots.end()));
        for (int slot : emptySlots) right.erase(slot);
        QVERIFY(answerSlots(right, true));
        // Wrong answers are typed after the right ones, so the mix of entries on the board does
        // not depend on the order of slots.
        QVERIFY(answerSlots(std::set<int>(wrongSlots.begin(), wrongSlots.end()), false));

        QVERIFY(pupilClicks(control<QPushButton>(screen(), "gradeButton")));
        QCOMPARE(program->app.lastResult.misses, missCount);
        // The score picture is checked on the quiz screen while the result screen is still up,
        // before leaveResults.
        QCOMPARE(shownPicture(control<QLabel>(screen(), "scorePicture")),
                 pictureFile(*program, scorePicture));
        QVERIFY(leaveResults(*program));
        const BoardState graded =
            missCount == 0 ? BoardState::GradedAllRight : BoardState::GradedSomeWrong;
        QCOMPARE(boardMismatches(screen(), {graded, -1, right}), QString());
        for (int slot = 0; slot < screens::QuizScreen::kSlotCount; ++slot) {
            // Empty slots expect a blank caption. The ternary calls value() only for slots that
            // were typed into, because entered() holds nothing for an empty box.
            const QString shown = emptySlots.contains(slot)
                                      ? QString()
                                      : QString::number(program->entered(slot).value());
            // After grading, the graded-answer label and the answer box both show what the pupil
            // entered, wrong answers included.
            QCOMPARE(control<QLabel>(screen(), "gradedAnswerLabels", slot)->text(), shown);
            QCOMPARE(control<QPushButton>(screen(), "answerBoxes", slot)->text(), shown);
        }
    }

    // Three wrong, two corrected, then the last: the first score stays, nothing opens again.
    void correctionsGradeAgainWithoutNewResult() {
        program = std::make_unique<QuizScreenHarness>();
        QVERIFY(openAndStart());
        QVERIFY(answerSlots(allSlotsBut({1, 3, 8}), true));
        QVERIFY(answerSlots({1, 3, 8}, false));
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "gradeButton")));
        QVERIFY(leaveResults(*program));
        // Copies the first grading's result so that later corrections can be compared against it.
        const domain::QuizResult atFirstGrading = program->app.lastResult;

        QVERIFY(answerSlots({1, 3}, true));
        // Two of the three misses have been corrected, so the live count drops to 1. The score
        // picture still shows the first grading's 70 points.
        QCOMPARE(screen()->latestMisses(), 1);
        QCOMPARE(shownPicture(control<QLabel>(screen(), "scorePicture")),
                 pictureFile(*program, "pas2t/70点.gif"));
        QCOMPARE(program->status(app::ScreenId::Result), app::ScreenRegistry::Status::Closed);

        // A correction that is still wrong leaves the slot open.
        QVERIFY(answerSlots({8}, false));
        // A wrong correction neither raises nor lowers the live count, and slot 8 stays outside
        // the right set.
        QCOMPARE(screen()->latestMisses(), 1);
        QCOMPARE(boardMismatches(screen(), {BoardState::GradedSomeWrong, -1, allSlotsBut({8})}),
                 QString());

        QVERIFY(answerSlots({8}, true));
        QCOMPARE(screen()->latestMisses(), 0);
        // The result handed on is the first grading's, whatever the corrections.
        QCOMPARE(program->app.lastResult, atFirstGrading);
        QCOMPARE(atFirstGrading.misses, 3);
        QCOMPARE(program->status(app::ScreenId::Result), app::ScreenRegistry::Status::Closed);
        QCOMPARE(boardMismatches(screen(), {BoardState::GradedAllRight, -1, allSlotsBut({})}),
                 QString());
    }

    void emptyBoxWhoseAnswerIs101IsWrong_data() {
        // An empty string means slot 0 is left untouched. Any other value is typed as a number.
        QTest::addColumn<QString>("typed");  // into slot 0, whose answer is 101; empty: nothing
        QTest::addColumn<int>("missCount");
        QTest::newRow("left empty") << QString() << 1;
        QTest::newRow("101 typed") << QStringLiteral("101") << 0;
        // A typed 0 is a real entry, unlike an empty box, but on this board it is still wrong and
        // counts one miss.
        QTest::newRow("0 typed") << QStringLiteral("0") << 1;
    }

    // Two-digit additions can give 101: a box left empty is wrong whatever its answer, a typed
    // 101 is right there.
    void emptyBoxWhoseAnswerIs101IsWrong() {
        QFETCH(QString, typed);
        QFETCH(int, missCount);
        program = std::make_unique<QuizScreenHarness>();
        useScriptedBoard();
        QVERIFY(openAndStart(kTwoDigitAdditions));
        // Confirms the scripted board took effect: 50 + 51 gives 101, three digits, the most a box
        // accepts.
        QCOMPARE(program->correct(0), 101);
        QCOMPARE(control<QLabel>(screen(), "leftOperandLabels", 0)->text() +
                     control<QLabel>(screen(), "rightOperandLabels", 0)->text(),
                 QStringLiteral("5051"));
        // Only non-empty rows type into slot 0; the other nine slots are always answered right, so
        // every miss comes from slot 0.
        if (!typed.isEmpty()) QVERIFY(typeAnswer(screen(), 0, typed.toInt()));
        QVERIFY(answerSlots(allSlotsBut({0}), true));
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "gradeButton")));
        QCOMPARE(program->app.lastResult.misses, missCount);
        QVERIFY(leaveResults(*program));
        // With no miss the whole board is right; otherwise only slot 0 is outside the right set.
        const std::set<int> right = missCount == 0 ? allSlotsBut({}) : allSlotsBut({0});
        const BoardState graded =
            missCount == 0 ? BoardState::GradedAllRight : BoardState::GradedSomeWrong;
        QCOMPARE(boardMismatches(screen(), {graded, -1, right}), QString());
    }

    void typingDigits_data() {
        // -1 leaves slot 2 unanswered before the keypad is opened; any other value is typed into
        // it first.
        QTest::addColumn<int>("before");  // answered before, or -1
        QTest::addColumn<QList<int>>("digits");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<int>("stored");
        // Captions grow one digit per press up to three digits, and the fourth press changes
        // nothing, so 1, 0, 0, 5 stores 100.
        QTest::newRow("three digits, a fourth ignored")
            << -1 << QList<int>{1, 0, 0, 5} << QStringList{"1", "10", "100", "100"} << 100;
        // Leading zeros are dropped as they are typed: 0, 0, 7 shows "0", "0", "7" and stores 7.
        QTest::newRow("leading zeros")
            << -1 << QList<int>{0, 0, 7} << QStringList{"0", "0", "7"} << 7;
        // The first digit typed into a box that already holds an answer replaces it: 45 becomes 3,
        // not 453.
        QTest::newRow("first digit replaces") << 45 << QList<int>{3} << QStringList{"3"} << 3;
    }

    void typingDigits() {
        QFETCH(int, before);
        QFETCH(QList<int>, digits);
        QFETCH(QStringList, captions);
        QFETCH(int, stored);
        program = std::make_unique<QuizScreenHarness>();
        QVERIFY(openAndStart());
        if (before >= 0) QVERIFY(typeAnswer(screen(), 2, before));
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "answerBoxes", 2)));
        // Choosing a box blanks its caption at once, even when it already holds an answer.
        QCOMPARE(control<QPushButton>(screen(), "answerBoxes", 2)->text(), QString());
        for (int i = 0; i < digits.size(); ++i) {
            QVERIFY(pupilClicks(control<QPushButton>(screen(), "digitKeys", digits[i])));
            QCOMPARE(control<QPushButton>(screen(), "answerBoxes", 2)->text(), captions[i]);
            // The OK key is offered after every digit, including one the three-digit limit
            // ignored.
            QVERIFY(control<QPushButton>(screen(), "keypadOkKey")->isVisible());
        }
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "keypadOkKey")));
        QCOMPARE(program->entered(2), std::optional<int>(stored));
        // After OK the box keeps showing the last caption typed.
        QCOMPARE(control<QPushButton>(screen(), "answerBoxes", 2)->text(), captions.last());
    }

    // Choosing the box again blanks it at once; the stored answer only changes with a digit.
    void choosingAgainBlanksTheBoxButKeepsTheAnswer() {
        program = std::make_unique<QuizScreenHarness>();
        QVERIFY(openAndStart());
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "answerBoxes", 5)));
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "digitKeys", 4)));
        // Choosing box 5 again after typing 4 blanks it and keeps the keypad on slot 5, with OK
        // still offered.
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "answerBoxes", 5)));
        QCOMPARE(boardMismatches(screen(), {BoardState::Typing, 5}), QString());
        QVERIFY(control<QPushButton>(screen(), "keypadOkKey")->isVisible());
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "keypadOkKey")));
        // OK without a new digit leaves the caption blank, while the stored answer stays 4.
        QCOMPARE(control<QPushButton>(screen(), "answerBoxes", 5)->text(), QString());
        QCOMPARE(program->entered(5), std::optional<int>(4));
    }

    void colourButtons_data() {
        QTest::addColumn<int>("index");
        // An invalid QColor means the button must leave the background as designed, (64, 144,
        // 144).
        QTest::addColumn<QColor>("background");     // invalid: unchanged
        // An empty list means the button must leave the board shapes in the designed ramp.
        QTest::addColumn<QList<QColor>>("shades");  // empty: unchanged
        const QList<QColor> designed = {
            {0, 96, 96}, {9, 105, 105}, {16, 112, 112}, {25, 121, 121}, {32, 128, 128}};
        const QList<QColor> backgrounds = {{128, 160, 128}, {208, 144, 176}, {128, 128, 160},
                                           {64, 144, 144},  {192, 128, 192}, {176, 176, 96},
                                           {160, 160, 160}};
        // Buttons 0 to 6 set only the background. backgrounds[3] equals the designed background,
        // so button 3 restores it.
        for (int i = 0; i < 7; ++i) {
            QTest::addRow("background %d", i) << i << backgrounds[i] << QList<QColor>{};
        }
        QTest::newRow("ramp 7") << 7 << QColor()
                                << QList<QColor>{{32, 112, 32},
                                                 {41, 121, 41},
                                                 {48, 128, 48},
                                                 {57, 137, 57},
                                                 {64, 144, 64}};
        QTest::newRow("ramp 8") << 8 << QColor()
                                << QList<QColor>{{160, 48, 96},
                                                 {169, 57, 105},
                                                 {176, 64, 112},
                                                 {185, 73, 121},
                                                 {192, 80, 128}};
        QTest::newRow("ramp 9") << 9 << QColor()
                                << QList<QColor>{{48, 48, 160},
                                                 {57, 57, 169},
                                                 {64, 64, 176},
                                                 {73, 73, 185},
                                                 {80, 80, 192}};
        // Button 10's ramp is the designed one, so that button restores the board shapes.
        QTest::newRow("ramp 10") << 10 << QColor() << designed;
        QTest::newRow("ramp 11") << 11 << QColor()
                                 << QList<QColor>{{128, 48, 128},
                                                  {137, 57, 137},
                                                  {144, 64, 144},
                                                  {153, 73, 153},
                                                  {160, 80, 160}};
        QTest::newRow("ramp 12") << 12 << QColor()
                                 << QList<QColor>{{112, 112, 16},
                                                  {121, 121, 25},
                                                  {128, 128, 32},
                                                  {137, 137, 41},
                                                  {144, 144, 48}};
        QTest::newRow("ramp 13") << 13 << QColor()
                                 << QList<QColor>{{96, 96, 96},
                                                  {105, 105, 105},
                                                  {112, 112, 112},
                                                  {121, 121, 121},
                                                  {128, 128, 128}};
    }

    // Each colour button on a screen in its designed colours, in the middle of a test; the
    // other half of the look and the test itself stay as they were.
    void colourButtons() {
        QFETCH(int, index);
        QFETCH(QColor, background);
        QFETCH(QList<QColor>, shades);
        program = std::make_unique<QuizScreenHarness>();
        QVERIFY(openAndStart());
        QVERIFY(typeAnswer(screen(), 0, 12));
        const QStringList rows = boardTexts();
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "colourButtons", index)));

        const QList<QColor> designed = {
            {0, 96, 96}, {9, 105, 105}, {16, 112, 112}, {25, 121, 121}, {32, 128, 128}};
        // A background-only row expects the designed ramp, and a ramp row expects its own shades.
        const QList<QColor> bars = shades.isEmpty() ? designed : shades;
        // A ramp row must leave the designed background.
        QCOMPARE(ui::background(screen()),
                 background.isValid() ? background : QColor(64, 144, 144));
        // Shapes k and 5 + k share shade k, so both groups of five run through the ramp in the
        // same order.
        for (int k = 0; k < 5; ++k) {
            QCOMPARE(control<ui::ShapeBox>(screen(), "boardShapes", k)->fillColor(), bars[k]);
            QCOMPARE(control<ui::ShapeBox>(screen(), "boardShapes", 5 + k)->fillColor(), bars[k]);
        }
        // Shapes 10 and 11 take the ramp's last shade, bars[4].
        QCOMPARE(control<ui::ShapeBox>(screen(), "boardShapes", 10)->fillColor(), bars[4]);
        QCOMPARE(control<ui::ShapeBox>(screen(), "boardShapes", 11)->fillColor(), bars[4]);
        // A colour click changes neither the problems, nor the answer typed in slot 0, nor the
        // running clock.
        QCOMPARE(boardTexts(), rows);
        QCOMPARE(program->entered(0), std::optional<int>(12));
        QVERIFY(control<QTimer>(screen(), "clockTimer")->isActive());
    }

    // The swatch a colour button shows: its own colour, the top of its ramp, or for button 12
    // the middle.
    void colourButtonSwatches() {
        program = std::make_unique<QuizScreenHarness>();
        program->open();
        // Buttons 0 to 6 show their background, buttons 7 to 11 and 13 the first shade of their
        // ramp, and button 12 its middle shade, ramp 12's third entry (128, 128, 32).
        const QList<QColor> swatches = {
            {128, 160, 128}, {208, 144, 176}, {128, 128, 160}, {64, 144, 144}, {192, 128, 192},
            {176, 176, 96},  {160, 160, 160}, {32, 112, 32},   {160, 48, 96},  {48, 48, 160},
            {0, 96, 96},     {128, 48, 128},  {128, 128, 32},  {96, 96, 96}};
        // Covers all fourteen buttons, each showing its swatch with no caption.
        for (int i = 0; i < 14; ++i) {
            QCOMPARE(ui::background(control<QPushButton>(screen(), "colourButtons", i)),
                     swatches[i]);
            QCOMPARE(control<QPushButton>(screen(), "colourButtons", i)->text(), QString());
        }
    }

    // Colours last through the keypad, a grading and the result screen, and end with the screen.
    void coloursLastWhileTheScreenIsLoaded() {
        program = std::make_unique<QuizScreenHarness>();
        program->open();
        // Button 7 sets the ramp and button 0 the background. Each button changes only its own
        // half of the look, so both choices hold together.
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "colourButtons", 7)));
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "colourButtons", 0)));
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "startButton")));
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "answerBoxes", 3)));
        // Shape 10 already shows ramp 7's last shade while the keypad is open.
        QCOMPARE(control<ui::ShapeBox>(screen(), "boardShapes", 10)->fillColor(),
                 QColor(64, 144, 64));
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "digitKeys", 1)));
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "keypadOkKey")));
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "gradeButton")));
        QVERIFY(leaveResults(*program));
        // Both choices survive a grading and the round trip through the result screen.
        QCOMPARE(ui::background(screen()), QColor(128, 160, 128));
        QCOMPARE(control<ui::ShapeBox>(screen(), "boardShapes", 0)->fillColor(),
                 QColor(32, 112, 32));

        // Buttons 3 and 10 bring back the designed background and the designed ramp.
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "colourButtons", 3)));
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "colourButtons", 10)));
        QCOMPARE(ui::background(screen()), QColor(64, 144, 144));
        QCOMPARE(control<ui::ShapeBox>(screen(), "boardShapes", 0)->fillColor(), QColor(0, 96, 96));

        // A new screen after the menu starts from the designed colours again.
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "colourButtons", 5)));
        // Closing the quiz screen and opening it again drops button 5's background; shape 9 shows
        // the designed ramp's last shade.
        program->app.screens.close(app::ScreenId::Quiz);
        screens::QuizScreen* reopened = program->open();
        QCOMPARE(ui::background(reopened), QColor(64, 144, 144));
        QCOMPARE(control<ui::ShapeBox>(reopened, "boardShapes", 9)->fillColor(),
                 QColor(32, 128, 128));
    }

    void menuRoundTrip() {
        program = std::make_unique<QuizScreenHarness>();
        program->open();
        // Colour button 2 is clicked before going to the menu, to show that the colour does not
        // survive the round trip.
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "colourButtons", 2)));
        QVERIFY(pupilClicks(control<QPushButton>(screen(), "menuButton")));
        QCOMPARE(program->status(app::ScreenId::Quiz), app::ScreenRegistry::Status::Closed);
        auto* menu = program->screen<screens::MenuScreen>(app::ScreenId::Menu);
        QVERIFY(menu != nullptr);
        // The harness's default layout stays the menu's choice.
        QCOMPARE(program->app.choice.layout, LayoutSize::Large);
        // Choosing a pattern in the menu closes the menu and opens a new quiz screen in its
        // AfterLoad state.
        QVERIFY(pupilClicks(control<QPushButton>(menu, "patternButtons", 4)));
        QCOMPARE(program->status(app::ScreenId::Menu), app::ScreenRegistry::Status::Closed);
        QCOMPARE(boardMismatches(screen(), {BoardState::AfterLoad}), QString());
        // The colour chosen before the menu is gone; the new screen opens in its designed
        // background.
        QCOMPARE(ui::background(screen()), QColor(64, 144, 144));
        QCOMPARE(shownPicture(control<QPushButton>(screen(), "startButton")),
                 pictureFile(*program, kStartPicture));
        // The reopened screen has the width it takes in the Large layout checked above.
        QCOMPARE(screen()->width(), 1016);
    }

    void closingFromTheFrame_data() {
        // Only stages 0 and 3 let the frame close the screen; a running test or an open keypad
        // refuses.
        QTest::addColumn<int>("stage");  // 0 after Load, 1 test running, 2 typing, 3 all right
        QTest::addColumn<bool>("toMenu");
        QTest::newRow("before a test") << 0 << true;
        QTest::newRow("test running") << 1 << false;
        QTest::newRow("typing") << 2 << false;
        QTest::newRow("all right") << 3 << true;
    }

    // The frame leads to the menu where "メニューへ" does; a test is not left half done.
    void closingFromTheFrame() {
        QFETCH(int, stage);
        QFETCH(bool, toMenu);
        program = std::make_unique<QuizScreenHarness>();
        program->open();
        if (stage >= 1) QVERIFY(pupilClicks(control<QPushButton>(screen(), "startButton")));
        if (stage == 2) QVERIFY(pupilClicks(control<QPushButton>(screen(), "answerBoxes", 0)));
        if (stage == 3) {
            QVERIFY(answerSlots(allSlotsBut({}), true));
            QVERIFY(pupilClicks(control<QPushButton>(screen(), "gradeButton")));
            QVERIFY(leaveResults(*program));
        }
        // Records the board state before the frame's close request, so a refused close can be
        // shown to change nothing.
        const BoardState before = screen()->boardState();
        // The same close request the window frame sends.
        screen()->close();
        if (toMenu) {
            QCOMPARE(program->status(app::ScreenId::Quiz), app::ScreenRegistry::Status::Closed);
            QCOMPARE(program->status(app::ScreenId::Menu), app::ScreenRegistry::Status::Visible);
        } else {
            QCOMPARE(program->status(app::ScreenId::Quiz), app::ScreenRegistry::Status::Visible);
            // A refused close leaves the board in its earlier state and the clock still running.
            QCOMPARE(screen()->boardState(), before);
            QVERIFY(control<QTimer>(screen(), "clockTimer")->isActive());
        }
    }
};

// Builds a test executable that creates the application object and runs every private slot in
// declaration order.
QTEST_MAIN(QuizScreenFlowTest)
#include "QuizScreenFlowTest.moc"
