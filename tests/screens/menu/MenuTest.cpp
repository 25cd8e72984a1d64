// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <functional>

#include "app/StartUp.h"
#include "domain/PatternCatalogue.h"
#include "screens/menu/MenuScreen.h"
#include "screens/quiz/QuizScreen.h"
#include "screens/results/TopTenScreen.h"
#include "support/DesignColours.h"
#include "support/ScreenHarness.h"
#include "ui/Controls.h"

// Lets QTest data columns carry a getter that finds one control on the menu, as used by
// controlsStandWhereDesigned.
Q_DECLARE_METATYPE(std::function<QWidget*(screens::MenuScreen*)>)

namespace {

using Getter = std::function<QWidget*(screens::MenuScreen*)>;

// A kind row's unlit colour; rows may differ, so each row is asked for on its own.
QColor rowColour(int row) { return designcolours::menuRow(row); }

}  // namespace

// The menu as a pupil meets it: started through the real start-up, driven
// with clicks and pointer moves.
class MenuTest : public QObject {
    Q_OBJECT

  private:
    // A new harness for each test function, made in init and dropped in cleanup, so every test
    // starts from a fresh start-up.
    std::unique_ptr<ScreenHarness> program;
    // The menu is looked up on each call, because some tests close it and load it anew.
    screens::MenuScreen* menu() const {
        return program->screen<screens::MenuScreen>(app::ScreenId::Menu);
    }
    const domain::QuizChoice& state() const { return program->app.choice; }

    // Rows first to last must show the lit colour and every other row its own colour. Passing 0,
    // -1 means no row is lit.
    void expectRowsLit(int first, int last) {
        for (int row = 0; row < 12; ++row) {
            const QColor expected =
                row >= first && row <= last ? designcolours::kMenuLitRow : rowColour(row);
            QCOMPARE(ui::background(control<QLabel>(menu(), "kindRows", row)), expected);
        }
    }

    // The layout buttons: 800x600 first, then 1024x768.
    void expectLayoutChoice(LayoutSize chosen) {
        // Button 1 is the large layout and button 0 the standard one. Only the chosen button shows
        // the chosen colour, and the quiz choice must agree with it.
        const int chosenButton = chosen == LayoutSize::Large ? 1 : 0;
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(ui::background(control<QPushButton>(menu(), "layoutButtons", i)),
                     i == chosenButton ? designcolours::kChosenLayout : designcolours::kButtonFace);
        }
        QCOMPARE(state().layout, chosen);
    }

    // The mode colour must cover the screen, the time frame and all four time options together.
    void expectModeBackground(const QColor& colour) {
        screens::MenuScreen* m = menu();
        for (QWidget* w :
             std::initializer_list<QWidget*>{m, control<QGroupBox>(m, "timeFrame"),
                                             control<QRadioButton>(m, "fiveMinutesOption"),
                                             control<QRadioButton>(m, "tenMinutesOption"),
                                             control<QRadioButton>(m, "twentyMinutesOption"),
                                             control<QRadioButton>(m, "thirtyMinutesOption")}) {
            QCOMPARE(ui::background(w), colour);
        }
    }

    // A hidden line is reported as <hidden>, so a test can tell it apart from a visible empty line
    // such as data mode's fourth.
    QStringList helpTexts() const {
        QStringList texts;
        for (QLabel* line : controls<QLabel>(menu(), "helpLines", 4))
            texts << (line->isVisible() ? line->text() : "<hidden>");
        return texts;
    }

    QDir kei2() const { return QDir(program->path("kei2")); }

    // The menu closed and kei2/ empty but for two leftovers of killed saves, as after a crash.
    void leaveOnlyLeftoversInKei2() {
        program->app.screens.close(app::ScreenId::Menu);
        for (const QString& name : kei2().entryList(QDir::Files)) QVERIFY(kei2().remove(name));
        // Both names are a list file name plus a suffix; preparing the lists must remove them and
        // end with exactly the 22 lists.
        for (const char* name : {"t2a0.txt.Xy12Ab", "t2a105.txt.000000"}) {
            QFile file(kei2().filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("x");
        }
    }

    // Hidden files are counted too, so a leftover hidden temporary file would break the count of
    // 22. Each file must be a t2aN.txt list of 190 bytes, the size of a default file.
    void expectPreparedLists() const {
        const QStringList left = kei2().entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(left.size(), 22);
        for (const QString& name : left) {
            QVERIFY2(QRegularExpression("^t2a[0-9]+\\.txt$").match(name).hasMatch(),
                     qPrintable(name));
            QCOMPARE(QFileInfo(kei2().filePath(name)).size(), 190);
        }
    }

  private slots:
    void init() {
        program = std::make_unique<ScreenHarness>();
        app::startProgram(program->app);
        QVERIFY(menu() != nullptr);
        // Waiting until the menu is exposed lets work done on its first paint, such as titling the
        // time frame, run before each test.
        QVERIFY(QTest::qWaitForWindowExposed(menu()));
    }
    void cleanup() { program.reset(); }

    // Start-up clears the temporary files and lock files that saves killed
    // half-way left in kei2/, and leaves the lists and every other file.
    void startUpClearsWhatKilledSavesLeft() {
        // The litter is temporary copies and a lock named after lists. The kept group is a list, a
        // .damaged copy and an unrelated file, and only the litter may go.
        const QStringList litter = {"t2a0.txt.Xy12Ab", "t2a105.txt.000000", "t2a3.txt.lock"};
        const QStringList kept = {"t2a0.txt", "t2a0.txt.damaged", "notes.txt"};
        for (const QString& name : litter + kept) {
            QFile file(program->path("kei2/" + name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("x");
        }
        // A lock whose holder is unknown is broken only once it is far older
        // than any save: this one was left an hour ago.
        QFile lock(program->path("kei2/t2a3.txt.lock"));
        QVERIFY(lock.open(QIODevice::ReadWrite));
        // The lock's modification time is set one hour into the past.
        QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                 QFileDevice::FileModificationTime));
        lock.close();
        program->app.screens.close(app::ScreenId::Menu);
        // With the menu closed, a second load clears the files just written and opens the menu
        // again.
        app::StartUp(program->app).load();
        QStringList left = QDir(program->path("kei2")).entryList(QDir::Files | QDir::Hidden);
        for (const QString& name : litter) QVERIFY2(!left.contains(name), qPrintable(name));
        for (const QString& name : kept) QVERIFY2(left.contains(name), qPrintable(name));
        QCOMPARE(program->status(app::ScreenId::Menu), app::ScreenRegistry::Status::Visible);
    }

    void listsPreparedAfterTheMenu_data() {
        QTest::addColumn<bool>("drawn");
        QTest::newRow("once the menu is drawn") << true;
        // Hidden at once here; a menu behind other windows on a desktop may never be painted.
        QTest::newRow("a moment later, for a menu never drawn") << false;
    }

    // The program prepares the lists after the menu: the menu is up at once, the folder
    // untouched until then, and the folder ends as a start before the menu leaves it.
    void listsPreparedAfterTheMenu() {
        QFETCH(bool, drawn);
        leaveOnlyLeftoversInKei2();
        app::StartUp(program->app).load(app::ListsPreparation::AfterTheMenuIsDrawn);
        QCOMPARE(program->status(app::ScreenId::Menu), app::ScreenRegistry::Status::Visible);
        // Right after a load with AfterTheMenuIsDrawn, kei2 still holds only the two leftovers, so
        // no preparation has run yet.
        QCOMPARE(kei2().entryList(QDir::Files | QDir::Hidden).size(), 2);
        if (drawn) {
            QVERIFY(QTest::qWaitForWindowExposed(menu()));
        } else {
            menu()->hide();
        }
        // QTRY_COMPARE polls while running the event loop, which gives the deferred preparation
        // time to run.
        QTRY_COMPARE(kei2().entryList(QDir::Files | QDir::Hidden).size(), 22);
        // The test waits for the preparation to finish before checking each file's name and size.
        program->app.waitForLists();
        expectPreparedLists();
    }

    // A list opened before the menu is drawn starts the preparation and waits for it.
    void listOpenedBeforeTheMenuIsDrawnWaitsForThePreparation() {
        leaveOnlyLeftoversInKei2();
        app::StartUp(program->app).load(app::ListsPreparation::AfterTheMenuIsDrawn);
        QVERIFY(program->app.listsPreparation);  // not started yet
        click(control<QPushButton>(menu(), "dataButton"));
        // In data mode a pattern button opens the top-ten list. By the time the list is visible,
        // all 22 lists exist, so opening it both started and finished the preparation.
        click(control<QPushButton>(menu(), "patternButtons", 105));
        QCOMPARE(program->status(app::ScreenId::TopTen), app::ScreenRegistry::Status::Visible);
        expectPreparedLists();
    }

    // The time frame gets its title as the menu is first painted: on screen, it has it, and a
    // screen reader reads it as the frame's name.
    void timeFrameIsTitledOnScreen() {
        auto* frame = control<QGroupBox>(menu(), "timeFrame");
        QCOMPARE(frame->title(), QStringLiteral("テスト　じかん"));
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(frame);
        QVERIFY(read != nullptr);
        QCOMPARE(read->text(QAccessible::Name), QStringLiteral("テスト　じかん"));
    }

    void firstLoadShowsTheDesignedChoices() {
        QCOMPARE(program->status(app::ScreenId::Menu), app::ScreenRegistry::Status::Visible);
        QCOMPARE(menu()->windowTitle(), QStringLiteral("ポラッタ計算　小学２年生　　　メニュー"));
        QVERIFY(control<QRadioButton>(menu(), "thirtyMinutesOption")->isChecked());
        // The 30-minute option starts checked, and the quiz choice holds 30 to match.
        QCOMPARE(state().quizMinutes, std::optional<int>(30));
        expectLayoutChoice(LayoutSize::Large);
        expectModeBackground(designcolours::kButtonFace);
        // 0, -1 means no row is lit at start.
        expectRowsLit(0, -1);
        QCOMPARE(helpTexts(), QStringList(4, "<hidden>"));
        for (int screen : {0, 2, 3}) {
            QCOMPARE(program->status(static_cast<app::ScreenId>(screen)),
                     app::ScreenRegistry::Status::Closed);
        }
        // Start-up made the 22 empty lists.
        QCOMPARE(QDir(program->path("kei2")).entryList(QDir::Files).size(), 22);
    }

    // The option index follows the order 5, 10, 20, 30 minutes, and each row pairs it with the
    // minutes it must set.
    void timeOptionsSetTheQuizTime_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("minutes");
        QTest::newRow("5") << 0 << 5;
        QTest::newRow("10") << 1 << 10;
        QTest::newRow("20") << 2 << 20;
        QTest::newRow("30") << 3 << 30;
    }
    void timeOptionsSetTheQuizTime() {
        QFETCH(int, option);
        QFETCH(int, minutes);
        QRadioButton* options[] = {control<QRadioButton>(menu(), "fiveMinutesOption"),
                                   control<QRadioButton>(menu(), "tenMinutesOption"),
                                   control<QRadioButton>(menu(), "twentyMinutesOption"),
                                   control<QRadioButton>(menu(), "thirtyMinutesOption")};
        if (option == 3) click(options[0]);  // move away from the preset first
        click(options[option]);
        QCOMPARE(state().quizMinutes, std::optional<int>(minutes));
    }

    // A test closes the menu; coming back loads it anew: the layout returns
    // to 1024x768, the time chosen before stays.
    void returningFromAQuizReloadsTheMenu() {
        // Before the quiz, 20 minutes and the standard layout are chosen, then data mode and back,
        // so the return shows which choices survive.
        click(control<QRadioButton>(menu(), "twentyMinutesOption"));
        click(control<QPushButton>(menu(), "layoutButtons", 0));
        expectLayoutChoice(LayoutSize::Standard);
        click(control<QPushButton>(menu(), "dataButton"));  // data mode, then back to test mode
        click(control<QPushButton>(menu(), "quizButton"));
        click(control<QPushButton>(menu(), "patternButtons", 3));
        // Pattern 3 in test mode starts the quiz: the menu is closed, not hidden, and no list is
        // open.
        QCOMPARE(state().patternNo, 3);
        QCOMPARE(program->status(app::ScreenId::Quiz), app::ScreenRegistry::Status::Visible);
        QCOMPARE(program->status(app::ScreenId::Menu), app::ScreenRegistry::Status::Closed);
        QCOMPARE(program->status(app::ScreenId::TopTen), app::ScreenRegistry::Status::Closed);

        click(control<QPushButton>(program->screen<screens::QuizScreen>(app::ScreenId::Quiz),
                                   "menuButton"));  // "メニューへ"
        QCOMPARE(program->status(app::ScreenId::Quiz), app::ScreenRegistry::Status::Closed);
        QVERIFY(menu() != nullptr);
        // The reloaded menu is back at the large layout and test mode with help hidden, while 20
        // minutes comes from the kept quiz choice.
        expectLayoutChoice(LayoutSize::Large);
        QVERIFY(control<QRadioButton>(menu(), "twentyMinutesOption")->isChecked());
        QCOMPARE(state().quizMinutes, 20);
        expectModeBackground(designcolours::kButtonFace);
        QCOMPARE(helpTexts(), QStringList(4, "<hidden>"));
    }

    // The top-10 list only hides the menu: it comes back exactly as left.
    void dataModeOpensTheListAndComesBackAsLeft() {
        // Data mode, the standard layout, visible help and the pointer over mix 104, which lights
        // rows 4 and 5: all of this must survive opening the list.
        click(control<QPushButton>(menu(), "dataButton"));
        click(control<QPushButton>(menu(), "layoutButtons", 0));
        click(control<QPushButton>(menu(), "helpButton"));
        QTest::mouseMove(control<QPushButton>(menu(), "patternButtons", 104));
        // Kept to check that the same menu object comes back, not a reloaded one.
        screens::MenuScreen* before = menu();
        click(control<QPushButton>(menu(), "patternButtons", 108));
        QCOMPARE(state().patternNo, 108);
        QCOMPARE(program->status(app::ScreenId::TopTen), app::ScreenRegistry::Status::Visible);
        // The menu is Hidden here, whereas starting a quiz closes it.
        QCOMPARE(program->status(app::ScreenId::Menu), app::ScreenRegistry::Status::Hidden);
        QCOMPARE(program->status(app::ScreenId::Quiz), app::ScreenRegistry::Status::Closed);

        click(control<QPushButton>(program->screen<screens::TopTenScreen>(app::ScreenId::TopTen),
                                   "backButton"));
        QCOMPARE(program->status(app::ScreenId::TopTen), app::ScreenRegistry::Status::Closed);
        // The same pointer shows that the menu was hidden and shown again, never rebuilt.
        QCOMPARE(menu(), before);
        QVERIFY(menu()->mode() == domain::MenuMode::Data);
        expectModeBackground(designcolours::kDataMode);
        expectLayoutChoice(LayoutSize::Standard);
        // Rows 4 and 5 are still lit from pointing at 104 before the click.
        expectRowsLit(4, 5);
        QCOMPARE(helpTexts().first(),
                 QStringLiteral("上のボタンを押すと、トップ１０データ画面に変わります。"));
    }

    // The help button toggles all four lines, and their texts depend on the mode; in data mode the
    // fourth line is visible but empty.
    void helpLinesFollowTheMode() {
        click(control<QPushButton>(menu(), "helpButton"));
        QCOMPARE(helpTexts(),
                 (QStringList{"１２の問題の組合せで、２２の出題パターンがあります。",
                              "上のボタンを押すと、テスト画面に変わります。",
                              "トップ１０データを見るときは、「データ」ボタンを押してください。",
                              "テスト時間を（５ふん）（１０ぷん）（２０ぷん）（３０ぷん）の中から選"
                              "んでください。"}));
        click(control<QPushButton>(menu(), "dataButton"));
        QCOMPARE(helpTexts(),
                 (QStringList{"上のボタンを押すと、トップ１０データ画面に変わります。",
                              "２２の出題パターンから選んでください。",
                              "テストを行うときは、「テスト」ボタンを押してください。", ""}));
        click(control<QPushButton>(menu(), "helpButton"));
        // A second help click hides all four lines again.
        QCOMPARE(helpTexts(), QStringList(4, "<hidden>"));
        // Hidden lines stay hidden across a mode change and then show that
        // mode's texts.
        click(control<QPushButton>(menu(), "quizButton"));
        QCOMPARE(helpTexts(), QStringList(4, "<hidden>"));
        click(control<QPushButton>(menu(), "helpButton"));
        QCOMPARE(helpTexts().at(1), QStringLiteral("上のボタンを押すと、テスト画面に変わります。"));
    }

    // Each kind from 0 to 11 lights only its own row. Each mix from 101 to 110 lights the span of
    // kinds it covers: 105 lights rows 0 to 9, and 110 lights all twelve.
    void pointingAtAPatternLightsItsRows_data() {
        QTest::addColumn<int>("pattern");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        for (int kind = 0; kind < 12; ++kind) {
            QTest::addRow("kind %d", kind) << kind << kind << kind;
        }
        const int mixes[][3] = {{101, 0, 1}, {102, 2, 3}, {103, 0, 3}, {104, 4, 5},   {105, 0, 9},
                                {106, 6, 7}, {107, 8, 9}, {108, 4, 7}, {109, 10, 11}, {110, 0, 11}};
        for (const auto& mix : mixes) QTest::addRow("mix %d", mix[0]) << mix[0] << mix[1] << mix[2];
    }
    void pointingAtAPatternLightsItsRows() {
        QFETCH(int, pattern);
        QFETCH(int, first);
        QFETCH(int, last);
        // Pointing at 110 first lights every row, so the next move must also darken the rows
        // outside the pattern's span.
        QTest::mouseMove(control<QPushButton>(menu(), "patternButtons", 110));
        QTest::mouseMove(control<QPushButton>(menu(), "patternButtons", pattern));
        expectRowsLit(first, last);
        // The lit rows are the ones the button lies over.
        const QRect button = control<QPushButton>(menu(), "patternButtons", pattern)->geometry();
        for (int row = 0; row < 12; ++row) {
            const bool over =
                button.intersects(control<QLabel>(menu(), "kindRows", row)->geometry());
            QCOMPARE(over, row >= first && row <= last);
        }
    }

    // Moving over a row label, the time frame and the title keeps the rows lit from 105. Only the
    // bare menu surface, including the painted end caps, clears them.
    void onlyTheBareSurfaceResetsTheRows() {
        QTest::mouseMove(control<QPushButton>(menu(), "patternButtons", 105));
        QTest::mouseMove(control<QLabel>(menu(), "kindRows", 3), QPoint(5, 5));
        QTest::mouseMove(control<QGroupBox>(menu(), "timeFrame"), QPoint(5, 5));
        QTest::mouseMove(control<QLabel>(menu(), "titleFace"), QPoint(5, 5));
        expectRowsLit(0, 9);
        // The end caps are painted on the surface itself.
        const QPoint endCap(control<QLabel>(menu(), "kindRows", 0)->x() - 3,
                            control<QLabel>(menu(), "kindRows", 0)->y() + 5);
        QTest::mouseMove(menu(), endCap);
        expectRowsLit(0, -1);
        // A second case: pattern 10 lights row 10, then a point near the surface's top right
        // corner clears it.
        QTest::mouseMove(control<QPushButton>(menu(), "patternButtons", 10));
        QTest::mouseMove(menu(), QPoint(menu()->width() - 3, 3));
        expectRowsLit(0, -1);
    }

    void endingClosesEveryWindow_data() {
        QTest::addColumn<bool>("fromFrame");
        // The end button and the window frame's close must end the program in the same way.
        QTest::newRow("おわり") << false;
        QTest::newRow("window frame") << true;
    }
    void endingClosesEveryWindow() {
        QFETCH(bool, fromFrame);
        if (fromFrame) {
            menu()->close();
        } else {
            click(control<QPushButton>(menu(), "endButton"));
        }
        // endCount is 1, so the end ran once and not once per closed window.
        QCOMPARE(program->endCount, 1);
        // All four screen ids, 0 to 3, must be closed.
        for (int screen = 0; screen < 4; ++screen) {
            QCOMPARE(program->status(static_cast<app::ScreenId>(screen)),
                     app::ScreenRegistry::Status::Closed);
        }
        // Nothing runs after the end.
        program->app.screens.show(app::ScreenId::Menu);
        QCOMPARE(program->status(app::ScreenId::Menu), app::ScreenRegistry::Status::Closed);
    }

    // Expected places are given in twips and font sizes in points; the test converts both to
    // pixels.
    void controlsStandWhereDesigned_data() {
        QTest::addColumn<Getter>("control");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<double>("points");
        auto row = [](const char* name, Getter g, QRect r, double pt) {
            QTest::newRow(name) << g << r << pt;
        };
        row(
            "kindRows(0)", [](screens::MenuScreen* m) { return control<QLabel>(m, "kindRows", 0); },
            {720, 360, 8412, 492}, 18);
        row(
            "kindRows(11)",
            [](screens::MenuScreen* m) { return control<QLabel>(m, "kindRows", 11); },
            {720, 6960, 8415, 495}, 18);
        row(
            "patternButtons(7)",
            [](screens::MenuScreen* m) { return control<QPushButton>(m, "patternButtons", 7); },
            {5400, 4560, 612, 492}, 18);
        row(
            "patternButtons(105)",
            [](screens::MenuScreen* m) { return control<QPushButton>(m, "patternButtons", 105); },
            {7680, 360, 612, 5892}, 18);
        row(
            "patternButtons(109)",
            [](screens::MenuScreen* m) { return control<QPushButton>(m, "patternButtons", 109); },
            {6240, 6360, 612, 1092}, 18);
        row(
            "patternButtons(110)",
            [](screens::MenuScreen* m) { return control<QPushButton>(m, "patternButtons", 110); },
            {8400, 360, 612, 7092}, 18);
        row(
            "timeFrame", [](screens::MenuScreen* m) { return control<QGroupBox>(m, "timeFrame"); },
            {9840, 360, 1812, 1812}, 9);
        row(
            "tenMinutesOption",
            [](screens::MenuScreen* m) { return control<QRadioButton>(m, "tenMinutesOption"); },
            {480, 600, 1215, 372}, 9);
        row(
            "quizButton",
            [](screens::MenuScreen* m) { return control<QPushButton>(m, "quizButton"); },
            {9960, 2280, 1575, 732}, 18);
        row(
            "dataButton",
            [](screens::MenuScreen* m) { return control<QPushButton>(m, "dataButton"); },
            {9960, 3120, 1575, 732}, 18);
        row(
            "layoutPanel", [](screens::MenuScreen* m) { return control<QLabel>(m, "layoutPanel"); },
            {9960, 3960, 1575, 1815}, 15.75);
        row(
            "layoutButtons(0)",
            [](screens::MenuScreen* m) { return control<QPushButton>(m, "layoutButtons", 0); },
            {9960, 4440, 1575, 495}, 12);
        row(
            "layoutButtons(1)",
            [](screens::MenuScreen* m) { return control<QPushButton>(m, "layoutButtons", 1); },
            {9960, 5160, 1575, 495}, 12);
        row(
            "endButton",
            [](screens::MenuScreen* m) { return control<QPushButton>(m, "endButton"); },
            {9960, 5880, 1572, 732}, 18);
        row(
            "helpButton",
            [](screens::MenuScreen* m) { return control<QPushButton>(m, "helpButton"); },
            {9960, 6720, 1572, 732}, 10.5);
        row(
            "helpLines(3)",
            [](screens::MenuScreen* m) { return control<QLabel>(m, "helpLines", 3); },
            {120, 8400, 8655, 255}, 9.75);
        row(
            "titleFace", [](screens::MenuScreen* m) { return control<QLabel>(m, "titleFace"); },
            {1695, 8055, 9975, 495}, 24);
        row(
            "titleHighlight",
            [](screens::MenuScreen* m) { return control<QLabel>(m, "titleHighlight"); },
            {1680, 8040, 9975, 495}, 24);
        row(
            "titleShadow", [](screens::MenuScreen* m) { return control<QLabel>(m, "titleShadow"); },
            {1710, 8085, 9975, 495}, 24);
    }
    void controlsStandWhereDesigned() {
        QFETCH(Getter, control);
        QFETCH(QRect, twips);
        QFETCH(double, points);
        QWidget* w = control(menu());
        // Twips divided by 15 give pixels at 96 dpi: 720 twips is 48 pixels, and 8412 is 560.8,
        // which rounds to 561.
        const QRect expected(qRound(twips.x() / 15.0), qRound(twips.y() / 15.0),
                             qRound(twips.width() / 15.0), qRound(twips.height() / 15.0));
        QCOMPARE(w->geometry(), expected);
        // Points times 4/3 give pixels at 96 dpi: 18 pt is 24 px and 9.75 pt is 13 px.
        QCOMPARE(w->font().pixelSize(), qRound(points * 4 / 3));
    }

    // The menu is never scaled, whatever layout is chosen.
    void menuKeepsItsDesignedSize() {
        QCOMPARE(menu()->size(), QSize(813, 589));
        click(control<QPushButton>(menu(), "layoutButtons", 0));
        // Still 813 by 589 after the standard layout is chosen.
        QCOMPARE(menu()->size(), QSize(813, 589));
    }

    // Every pattern the programs know has its button on the menu, uncovered, and the button
    // starts a test of that pattern: a pattern added without a place on the menu fails here.
    void everyPatternHasAButtonThatStartsIt_data() {
        QTest::addColumn<int>("pattern");
        // The rows come from domain::kPatterns, so a new pattern adds a case here without any
        // change to the test.
        for (const domain::Pattern& pattern : domain::kPatterns) {
            QTest::addRow("pattern %d", pattern.number) << pattern.number;
        }
    }
    void everyPatternHasAButtonThatStartsIt() {
        QFETCH(int, pattern);
        auto* button = control<QPushButton>(menu(), "patternButtons", pattern);
        // The button must exist, be visible, lie inside the menu and be the widget found at its
        // own centre, so no other control covers it.
        QVERIFY2(button != nullptr, qPrintable(QStringLiteral("no button for %1").arg(pattern)));
        QVERIFY(button->isVisible());
        QVERIFY(menu()->rect().contains(button->geometry()));
        QCOMPARE(menu()->childAt(button->geometry().center()), button);
        click(button);
        QCOMPARE(state().patternNo, pattern);
        QCOMPARE(program->status(app::ScreenId::Quiz), app::ScreenRegistry::Status::Visible);
        QCOMPARE(program->status(app::ScreenId::Menu), app::ScreenRegistry::Status::Closed);
    }

    // Each kind's row shows the shape of its problems, its button the sign; the mixes' buttons
    // are bare.
    void rowsAndButtonsShowTheKinds_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("sign");
        // Row texts and signs for kinds 0 to 11 in order, written with full-width characters and
        // ideographic spaces.
        const std::array<std::pair<const char16_t*, const char16_t*>, 12> kinds = {{
            {u"　＋　？？＋？", u"＋"},
            {u"　－　？０－？", u"－"},
            {u"　＋　？？＋？くりあがり", u"＋"},
            {u"　－　？？－？くりさがり", u"－"},
            {u"　＋　？０＋？０", u"＋"},
            {u"　－　？？０－？０", u"－"},
            {u"　＋　？？０＋？？０", u"＋"},
            {u"　－　？？０－？？０", u"－"},
            {u"　＋　？？＋？？", u"＋"},
            {u"　－　？？－？？", u"－"},
            {u"　×　　かけ算", u"×"},
            {u"　÷　　わり算", u"÷"},
        }};
        for (int kind = 0; kind < 12; ++kind) {
            QTest::addRow("kind %d", kind) << kind << QString::fromUtf16(kinds[kind].first)
                                           << QString::fromUtf16(kinds[kind].second);
        }
    }
    void rowsAndButtonsShowTheKinds() {
        QFETCH(int, kind);
        QFETCH(QString, row);
        QFETCH(QString, sign);
        QCOMPARE(control<QLabel>(menu(), "kindRows", kind)->text(), row);
        QCOMPARE(control<QPushButton>(menu(), "patternButtons", kind)->text(), sign);
        // The mix buttons 101 to 110 carry no text.
        for (int mix = 101; mix <= 110; ++mix) {
            QCOMPARE(control<QPushButton>(menu(), "patternButtons", mix)->text(), QString());
        }
    }
};

// The MenuTest class needs its moc output for its slots, which is included on the next line.
QTEST_MAIN(MenuTest)
#include "MenuTest.moc"
