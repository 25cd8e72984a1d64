// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's window on the offscreen platform, over a class folder the pupils' record was
// written into: what a teacher sees in each tab, what the buttons write, and that every failure
// is told in the window.

#include <sys/stat.h>

#include <QAccessible>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QValueAxis>
#include <functional>
#include <map>

#include "ClassFixture.h"
#include "print/SheetDialog.h"
#include "storage/FileLocations.h"
#include "support/ModalWindow.h"
#include "teacher/AttemptTableModel.h"
#include "teacher/AttemptsTab.h"
#include "teacher/FilterChoices.h"
#include "teacher/MissedFactsTab.h"
#include "teacher/ProgressChart.h"
#include "teacher/ProgressTab.h"
#include "teacher/SettingsTab.h"
#include "teacher/TeacherWindow.h"

namespace {

// Answers the message box the next click opens with the button of that text, keeping its text.
void answerMessage(const QString& buttonText, QString* shown) {
    // The shown text is stored before the buttons are searched, so a missing button can still be
    // reported with what the box said.
    whenModalOpens<QMessageBox>([buttonText, shown](QMessageBox* box) {
        *shown = box->text() + u'\n' + box->informativeText();
        for (QAbstractButton* button : box->buttons()) {
            // Buttons are matched by their visible text, so the caller must pass it exactly as
            // shown.
            if (button->text() == buttonText) {
                button->click();
                return;
            }
        }
        // QFAIL records the failure for the running test and returns from this handler without
        // clicking anything.
        QFAIL(qPrintable(QStringLiteral("no button %1 in: %2").arg(buttonText, *shown)));
    });
}

void saveThroughFileDialog(const QString& path) {
    whenModalOpens<QFileDialog>([path](QFileDialog* files) {
        files->selectFile(path);
        // Calling the accept slot by name closes the dialog as if the teacher had pressed its
        // accept button.
        QMetaObject::invokeMethod(files, "accept");
    });
}

// Runs pdftotext at PDFTOTEXT_PATH in raw mode with "-" as its output, so the text comes back on
// standard output in the order it is drawn. If the tool fails or hangs, the result is whatever it
// printed, possibly nothing, and the text checks fail.
QStringList pdfText(const QString& pdfPath) {
    QProcess tool;
    tool.start(QStringLiteral(PDFTOTEXT_PATH),
               {QStringLiteral("-raw"), pdfPath, QStringLiteral("-")});
    tool.waitForFinished(60'000);
    return QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n');
}

QList<QByteArray> csvRows(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // The first three bytes are dropped without being checked, and each row keeps its trailing CR,
    // so callers use contains() or row counts rather than whole-row equality. A file that cannot
    // be opened gives no rows.
    QList<QByteArray> rows = file.readAll().mid(3).split('\n');
    if (!rows.isEmpty() && rows.last().isEmpty()) rows.removeLast();
    return rows;
}

QLineSeries* seriesNamed(QChart* chart, const char* name) {
    for (QAbstractSeries* series : chart->series()) {
        // A series of that name that is not a line series gives nullptr, just as when no series
        // has the name.
        if (series->name() == QString::fromUtf8(name)) return qobject_cast<QLineSeries*>(series);
    }
    return nullptr;
}

// What a screen reader is told of a control.
QString accessibleText(QObject* control, QAccessible::Text text) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    // A control with no accessible interface gives empty text.
    return face == nullptr ? QString() : face->text(text);
}

// What a control holds, as it shows it: a choice box's choice, a date's or a number's text.
QString heldValue(QWidget* control) {
    // The choice box is tried first; a date box is a QAbstractSpinBox, so its shown date comes
    // from the spin box branch. Any other control counts as holding nothing.
    if (auto* box = qobject_cast<QComboBox*>(control)) return box->currentText();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(control)) return spin->text();
    if (auto* line = qobject_cast<QLineEdit*>(control)) return line->text();
    return {};
}

// What a screen reader says a control is: its own name, or, where that name is only what the
// control holds (a choice box on Linux tells its choice as its name), the label it is labelled
// by, which the reader says before it.
QString spokenName(QWidget* control) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    if (face == nullptr) return {};
    const QString name = face->text(QAccessible::Name);
    // Example: a pupil box whose accessible name is its current choice, say "taro（たろう）", while it
    // holds the same text, falls through to its label's name.
    if (!name.isEmpty() && name != heldValue(control)) return name;
    const auto labels = face->relations(QAccessible::Label);
    // Only the first label relation is used.
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
}

// A list's row as a screen reader reads it: the list's children are its rows, in order.
QString accessibleRowText(QListWidget* list, int row) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
    // The list's child index is taken to be the list's row.
    QAccessibleInterface* item = face == nullptr ? nullptr : face->child(row);
    return item == nullptr ? QString() : item->text(QAccessible::Name);
}

// Presses the key until the focus is on the target, at most a window's worth of controls.
bool focusReachedBy(Qt::Key key, const QWidget* target) {
    // Sixty presses bound the walk, so a focus cycle that never reaches the target ends with false
    // instead of looping.
    constexpr int kMostPresses = 60;
    for (int press = 0; press < kMostPresses; ++press) {
        QWidget* focus = QApplication::focusWidget();
        // No focus widget means the window has lost the keyboard; nothing can be pressed.
        if (focus == nullptr) return false;
        // Backtab is sent with Shift held, as a real keyboard sends it.
        QTest::keyClick(focus, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        if (QApplication::focusWidget() == target) return true;
    }
    return false;
}

int answerOf(const domain::Fact& fact) {
    // Integer arithmetic, so a quotient is truncated: twelve divided by three gives 4.
    switch (fact.operation) {
        case domain::Operation::Plus:
            return fact.left + fact.right;
        case domain::Operation::Minus:
            return fact.left - fact.right;
        case domain::Operation::Times:
            return fact.left * fact.right;
        case domain::Operation::Divide:
            return fact.left / fact.right;
    }
    // Reached only for an operation value outside the four cases.
    return 0;
}

// A made-up test of the facts given, taken in turn for its ten problems, each answered wrong.
domain::Attempt testOfFacts(const std::vector<domain::Fact>& facts) {
    domain::Attempt attempt;
    attempt.date = QDate(2026, 11, 9);
    attempt.time = QTime(9, 0);
    attempt.pupil = QStringLiteral("ken");
    attempt.patternNo = 2;
    attempt.timeLimitMinutes = 10;
    attempt.secondsUsed = 200;
    // The facts are reused in turn: with four facts and ten problems, i % 4 runs 0, 1, 2, 3 twice
    // more and then 0, 1, so the first two facts come three times each and the last two twice
    // each.
    for (std::size_t i = 0; i < attempt.problems.size(); ++i) {
        domain::ProblemAttempt& problem = attempt.problems[i];
        problem.fact = facts[i % facts.size()];
        problem.correctAnswer = answerOf(problem.fact);
        // One more than the correct answer, so every problem is missed on its first answer.
        problem.firstAnswer = problem.correctAnswer + 1;
    }
    // Misses and score are set by hand to agree with ten wrong answers; nothing here computes
    // them.
    attempt.misses = 10;
    attempt.score = 0;
    return attempt;
}

unsigned modeOf(const QString& path) {
    struct stat info {};
    // Masking with 07777 keeps the special bits, so one set beside 0600 fails the comparison; a
    // failed stat gives ~0u, which never equals 0600.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : ~0u;
}

}  // namespace

// Each test function opens its own window over a fresh class folder made in init(); the temporary
// home is shared by the whole run.
class TeacherWindowTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir home;
    QString classFolder;

    std::unique_ptr<teacher::TeacherWindow> openWindow(std::optional<QString> folder) {
        // The second argument is a path under the home; a window that is never exposed gives
        // nullptr, which every caller checks with QVERIFY.
        auto window = std::make_unique<teacher::TeacherWindow>(folder, home.filePath("program"));
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
        return window;
    }

    // Open and with the keyboard, as the teacher's window is after a click on it.
    std::unique_ptr<teacher::TeacherWindow> openActiveWindow() {
        auto window = openWindow(classFolder);
        if (window == nullptr) return nullptr;
        // Keyboard events need an active window: without it QApplication::focusWidget() stays null
        // and the key-walking tests cannot start.
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
        return window;
    }

    // The controls the keyboard tests start from or look for, by a short name.
    static QWidget* controlCalled(const teacher::TeacherWindow& window, const QString& name) {
        // Built on each call from the window's accessors, so it always names the current window's
        // controls; an unknown name gives nullptr.
        const std::map<QString, QWidget*> controls = {
            {QStringLiteral("tests table"), window.attemptsTab()->table()},
            {QStringLiteral("tests pupil box"), window.attemptsTab()->pupilBox()},
            {QStringLiteral("tests pattern box"), window.attemptsTab()->patternBox()},
            {QStringLiteral("from date"), window.attemptsTab()->fromBox()},
            {QStringLiteral("to date"), window.attemptsTab()->toBox()},
            {QStringLiteral("export tests"), window.attemptsTab()->exportAttemptsButton()},
            {QStringLiteral("export problems"), window.attemptsTab()->exportProblemsButton()},
            {QStringLiteral("erase pupil"), window.attemptsTab()->erasePupilButton()},
            {QStringLiteral("tab bar"), window.tabs()->tabBar()},
            {QStringLiteral("chart pupil box"), window.progressTab()->pupilBox()},
            {QStringLiteral("chart"), window.progressTab()->findChild<QChartView*>()},
            {QStringLiteral("facts pupil box"), window.missedFactsTab()->pupilBox()},
            {QStringLiteral("facts list"), window.missedFactsTab()->factList()},
        };
        const auto found = controls.find(name);
        return found == controls.end() ? nullptr : found->second;
    }

  private slots:
    void initTestCase() {
        // Saving an empty folder leaves no saved class folder in use when the first window opens.
        QVERIFY(storage::saveDataFolder(QString()));
        // A fixed widget style keeps the sizes the screen-fit test checks the same whatever style
        // the desktop would choose.
        QApplication::setStyle(QStringLiteral("Fusion"));
    }

    void init() {
        // A folder for each row too: rows of one test must not add to each other's record.
        classFolder = home.filePath(QStringLiteral("class-%1-%2")
                                        .arg(QLatin1String(QTest::currentTestFunction()),
                                             QLatin1String(QTest::currentDataTag())));
        QVERIFY(QDir().mkpath(classFolder));
        QVERIFY(fixture::recordClass(classFolder));
    }

    void filtersNarrowTheTable() {
        const auto window = openWindow(classFolder);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("ポラッタ計算 せんせい"));
        teacher::AttemptsTab* tab = window->attemptsTab();
        const teacher::AttemptTableModel& model = tab->model();
        // The fixture's five tests: three of taro's and two of hana's.
        QCOMPARE(model.rowCount(), 5);
        // Erasing needs a single pupil; it stays disabled while everyone is chosen.
        QVERIFY(!tab->erasePupilButton()->isEnabled());
        // The name typed for the top 10 and the pattern by number and title.
        const QModelIndex hana = model.index(1, teacher::AttemptTableModel::Name);
        QCOMPARE(hana.data().toString(), QStringLiteral("はな"));
        QCOMPARE(model.index(1, teacher::AttemptTableModel::Pattern).data().toString(),
                 QStringLiteral("2　くりあがりの　ある　たしざん"));

        QVERIFY(teacher::choosePupil(*tab->pupilBox(), QStringLiteral("taro")));
        QCOMPARE(tab->pupilBox()->currentText(), QStringLiteral("taro（たろう）"));
        QCOMPARE(model.rowCount(), 3);
        QVERIFY(tab->erasePupilButton()->isEnabled());
        QCOMPARE(tab->countLabel()->text(), QStringLiteral("テスト 3回"));

        // Index 0 is the choice of every pupil, so only the pattern filter that follows narrows
        // the table.
        tab->pupilBox()->setCurrentIndex(0);  // everyone
        QVERIFY(teacher::choosePattern(*tab->patternBox(), 10));
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.index(0, teacher::AttemptTableModel::Pupil).data().toString(),
                 QStringLiteral("hana"));

        tab->patternBox()->setCurrentIndex(0);  // every pattern
        // The dates filter only once the range box is checked; the from date then starts at the
        // record's first day.
        tab->dateRangeBox()->setChecked(true);
        QCOMPARE(tab->fromBox()->date(), QDate(2026, 11, 2));  // the record's first day
        tab->fromBox()->setDate(QDate(2026, 11, 3));
        tab->toBox()->setDate(QDate(2026, 11, 4));
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.index(0, teacher::AttemptTableModel::When).data().toString(),
                 QStringLiteral("2026-11-03 09:00"));
    }

    void exportWritesTheRowsShown() {
        const auto window = openWindow(classFolder);
        QVERIFY(window);
        teacher::AttemptsTab* tab = window->attemptsTab();
        QVERIFY(teacher::choosePupil(*tab->pupilBox(), QStringLiteral("taro")));
        const QString tests = home.filePath(QStringLiteral("taro-tests"));
        // The dialog is given a name without a suffix; the check below reads the file with .csv
        // added.
        saveThroughFileDialog(tests);
        QTest::mouseClick(tab->exportAttemptsButton(), Qt::LeftButton);
        // The name had no suffix: the file is a CSV file all the same.
        const QList<QByteArray> rows = csvRows(tests + QStringLiteral(".csv"));
        QCOMPARE(rows.size(), 1 + 3);
        for (int row = 1; row < rows.size(); ++row) QVERIFY(rows[row].contains(",taro,"));
        // The label reports how many rows were written.
        QVERIFY(tab->exportLabel()->text().contains(QStringLiteral("3行")));
        QCOMPARE(modeOf(tests + QStringLiteral(".csv")), 0600u);

        const QString problems = home.filePath(QStringLiteral("taro-problems.csv"));
        // Writes straight to the path with no dialog, still filtered to taro: 3 tests of 10
        // problems each.
        QVERIFY(tab->exportProblemsTo(problems).written);
        QCOMPARE(csvRows(problems).size(), 1 + 3 * 10);
    }

    void failuresAreToldInTheWindow() {
        // A damaged line is counted, and a folder that is not there is named.
        {
            QFile taro(storage::AttemptLog(classFolder).fileOf(QStringLiteral("taro")));
            QVERIFY(taro.open(QIODevice::Append));
            // The appended line has no newline and too few fields, so it cannot be read as a test.
            taro.write("2026-11-06 09:00:00,taro,,2,10,cut sho");
        }
        auto window = openWindow(classFolder);
        QVERIFY(window);
        QVERIFY(window->problemLabel()->isVisible());
        QCOMPARE(window->problemLabel()->text(), QStringLiteral("こわれた行: 1"));
        // All five readable tests still load; the damaged line only adds to the count shown.
        QCOMPARE(window->attemptsTab()->model().rowCount(), 5);

        // An export that cannot be written is told, naming why: a pipe where the file would go.
        const QString pipe = home.filePath(QStringLiteral("pipe.csv"));
        // A FIFO stands where the export file would go, so the path exists but is not a regular
        // file.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QString told;
        // The file dialog, the question whether to replace what is there, then the warning.
        whenModalOpens<QFileDialog>([&](QFileDialog* files) {
            files->selectFile(pipe);
            QMetaObject::invokeMethod(files, "accept");
            whenModalOpens<QMessageBox>([&](QMessageBox* question) {
                answerMessage(QStringLiteral("OK"), &told);
                question->button(QMessageBox::Yes)->click();
            });
        });
        QTest::mouseClick(window->attemptsTab()->exportAttemptsButton(), Qt::LeftButton);
        QVERIFY2(told.contains(QStringLiteral("書きだせませんでした")), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("ふつうのファイルではありません")), qPrintable(told));

        // A folder that is not there still opens a window, with the problem named and nothing
        // loaded.
        window = openWindow(home.filePath(QStringLiteral("no-such-class")));
        QVERIFY(window);
        QVERIFY(window->problemLabel()->isVisible());
        QVERIFY(window->problemLabel()->text().startsWith(QStringLiteral("フォルダがありません")));
        QCOMPARE(window->attemptsTab()->model().rowCount(), 0);
    }

    void chartHasTheScoreAndTimeOfEachTest() {
        const auto window = openWindow(classFolder);
        QVERIFY(window);
        teacher::ProgressTab* tab = window->progressTab();
        QVERIFY(teacher::choosePupil(*tab->pupilBox(), QStringLiteral("taro")));
        // Choosing a pupil also chooses the pattern that pupil's tests used.
        QCOMPARE(teacher::chosenPattern(*tab->patternBox()), 2);  // the pattern taro practised
        QLineSeries* scores = seriesNamed(tab->chart(), teacher::kScoreSeriesName);
        QLineSeries* minutes = seriesNamed(tab->chart(), teacher::kTimeSeriesName);
        QVERIFY(scores && minutes);
        QCOMPARE(scores->count(), 3);
        QCOMPARE(scores->at(0).y(), 70.0);
        QCOMPARE(scores->at(2).y(), 100.0);
        QVERIFY(scores->at(0).x() < scores->at(1).x());
        QCOMPARE(minutes->count(), 3);
        // The time series is in minutes: 120 seconds plot as 2.0.
        QCOMPARE(minutes->at(2).y(), 2.0);  // 120 seconds
        // Two value axes: the score on the left, the minutes on the right.
        const auto scoreAxes = tab->chart()->axes(Qt::Vertical, scores);
        const auto timeAxes = tab->chart()->axes(Qt::Vertical, minutes);
        QCOMPARE(scoreAxes.size(), 1);
        QCOMPARE(timeAxes.size(), 1);
        QCOMPARE(scoreAxes[0]->alignment(), Qt::AlignLeft);
        QCOMPARE(timeAxes[0]->alignment(), Qt::AlignRight);
        // The score axis runs up to 100 whatever the scores.
        QCOMPARE(qobject_cast<QValueAxis*>(scoreAxes[0])->max(), 100.0);
        QVERIFY(tab->summaryLabel()->text().contains(QStringLiteral("テスト 3回")));

        QVERIFY(teacher::choosePattern(*tab->patternBox(), 10));
        // Pattern 10 has no tests of taro's: the series is empty and there is nothing to report.
        QCOMPARE(seriesNamed(tab->chart(), teacher::kScoreSeriesName)->count(), 0);
        QVERIFY(!tab->saveReportButton()->isEnabled());
    }

    // The table's titles are short: no unit, since each cell shows its own ("10分", "4分10秒").
    void tableTitlesNameTheTestsColumns() {
        const teacher::AttemptTableModel model;
        const QStringList titles = {
            QStringLiteral("日時"),     QStringLiteral("ユーザー"),     QStringLiteral("なまえ"),
            QStringLiteral("パターン"), QStringLiteral("時間"),         QStringLiteral("点数"),
            QStringLiteral("まちがい"), QStringLiteral("かかった時間"),
        };
        QCOMPARE(model.columnCount(), titles.size());
        for (int column = 0; column < titles.size(); ++column) {
            QCOMPARE(model.headerData(column, Qt::Horizontal).toString(), titles[column]);
        }
        // The vertical header numbers rows from 1.
        QCOMPARE(model.headerData(0, Qt::Vertical).toInt(), 1);
    }

    void reportIsThePupilsChartAndTable() {
        const auto window = openWindow(classFolder);
        QVERIFY(window);
        teacher::ProgressTab* tab = window->progressTab();
        QVERIFY(teacher::choosePupil(*tab->pupilBox(), QStringLiteral("taro")));
        const QString report = home.filePath(QStringLiteral("taro.pdf"));
        // Writes straight to the path with no dialog; the file must then be readable by its owner
        // alone.
        QVERIFY(tab->saveReportTo(report).written);
        QCOMPARE(modeOf(report), 0600u);
        const QString text = pdfText(report).join(u'\n');
        QVERIFY2(text.contains(QStringLiteral("taro（たろう）")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("くりあがりの")));
        // Each row as pdftotext prints it in raw mode, the cells separated by single spaces.
        for (const QString& row : {QStringLiteral("日時 時間 点数 まちがい かかった時間"),
                                   QStringLiteral("2026-11-02 09:00 10分 70点 3 4分10秒"),
                                   QStringLiteral("2026-11-05 09:00 10分 100点 0 2分00秒")}) {
            QVERIFY2(text.contains(row), qPrintable(text));
        }
    }

    void missedFactsComeMostMissedFirst() {
        const auto window = openWindow(classFolder);
        QVERIFY(window);
        teacher::MissedFactsTab* tab = window->missedFactsTab();
        QListWidget* list = tab->factList();
        QVERIFY(list->count() > 2);
        // The most missed fact comes first, in full-width digits and signs.
        QCOMPARE(list->item(0)->text(), QStringLiteral("８＋７　4かいちゅう　3かい　まちがい"));
        QCOMPARE(list->item(1)->text(), QStringLiteral("９＋６　4かいちゅう　2かい　まちがい"));
        const auto& facts = tab->missedFacts();
        // Missed counts never rise from one row to the next.
        for (std::size_t i = 1; i < facts.size(); ++i) {
            QVERIFY(facts[i - 1].missed >= facts[i].missed);
        }
        // One pupil: only hana's tests.
        QVERIFY(teacher::choosePupil(*tab->pupilBox(), QStringLiteral("hana")));
        QCOMPARE(list->count(), 5);  // one addition, four products
        for (int row = 0; row < list->count(); ++row) {
            QVERIFY(list->item(row)->text().contains(QStringLiteral("1かいちゅう　1かい")));
        }

        // The review sheet holds the facts missed most.
        tab->pupilBox()->setCurrentIndex(0);
        const QString sheet = home.filePath(QStringLiteral("review.pdf"));
        QString problem;
        QVERIFY2(tab->saveReviewTo(sheet, &problem), qPrintable(problem));
        // Spaces are removed so the check does not depend on how the tool spaces the characters it
        // reads.
        const QString text = pdfText(sheet).join(u'\n').remove(u' ');
        QVERIFY2(text.contains(QStringLiteral("8＋7＝")), qPrintable(text));
    }

    void erasingAPupilAsksNamingThePupil() {
        const auto window = openWindow(classFolder);
        QVERIFY(window);
        teacher::AttemptsTab* tab = window->attemptsTab();
        const QString taroFile = storage::AttemptLog(classFolder).fileOf(QStringLiteral("taro"));
        QVERIFY(teacher::choosePupil(*tab->pupilBox(), QStringLiteral("taro")));
        QString asked;
        // The first answer cancels: the question names the pupil and the test count, and the file
        // must stay.
        answerMessage(QStringLiteral("やめる"), &asked);
        QTest::mouseClick(tab->erasePupilButton(), Qt::LeftButton);
        QVERIFY2(asked.contains(QStringLiteral("「taro（たろう）」")), qPrintable(asked));
        QVERIFY2(asked.contains(QStringLiteral("テスト 3回")), qPrintable(asked));
        QVERIFY(QFile::exists(taroFile));

        // The second answer erases: only taro's file goes, and the pupil box, the table and the
        // window's loaded data all drop taro.
        answerMessage(QStringLiteral("消す"), &asked);
        QTest::mouseClick(tab->erasePupilButton(), Qt::LeftButton);
        QVERIFY(!QFile::exists(taroFile));
        QVERIFY(QFile::exists(storage::AttemptLog(classFolder).fileOf(QStringLiteral("hana"))));
        QCOMPARE(tab->pupilBox()->findData(QStringLiteral("taro")), -1);
        QCOMPARE(tab->model().rowCount(), 2);
        QCOMPARE(window->data().reading.attempts.size(), std::size_t(2));
    }

    void settingsSaveTheClassFolderForBothPrograms() {
        // With the variable unset, the window's folder comes from the saved setting or, failing
        // that, the user folder.
        qunsetenv(storage::kListsFolderVariable);
        const auto window = openWindow(std::nullopt);
        QVERIFY(window);
        teacher::SettingsTab* settings = window->settingsTab();
        QCOMPARE(window->folderInUse().source, teacher::FolderSource::UserFolder);
        QCOMPARE(window->attemptsTab()->model().rowCount(), 0);

        QVERIFY(settings->saveFolder(classFolder));
        // The saved folder is the shared setting, the same one the tool test writes by hand for
        // the program to read.
        QCOMPARE(storage::savedDataFolder(), classFolder);  // what the pupils' program reads
        QCOMPARE(window->folderInUse().source, teacher::FolderSource::Saved);
        QCOMPARE(settings->folderLabel()->text(), QDir::toNativeSeparators(classFolder));
        QCOMPARE(settings->reasonLabel()->text(),
                 QStringLiteral("この画面で選んだクラスのフォルダです。"));
        QCOMPARE(window->attemptsTab()->model().rowCount(), 5);

        // The environment's folder wins over the saved one, and the window says so.
        qputenv(storage::kListsFolderVariable, QFile::encodeName(home.filePath("elsewhere")));
        // The variable is read only on reload, so reload() is needed before the window can report
        // it as the source.
        window->reload();
        QCOMPARE(window->folderInUse().source, teacher::FolderSource::Environment);
        QVERIFY(
            settings->reasonLabel()->text().contains(QLatin1String(storage::kListsFolderVariable)));
        qunsetenv(storage::kListsFolderVariable);

        // Forgetting clears the saved folder, falls back to the user folder and disables the
        // button, since nothing is left to forget.
        QTest::mouseClick(settings->forgetButton(), Qt::LeftButton);
        QVERIFY(storage::savedDataFolder().isEmpty());
        QCOMPARE(window->folderInUse().source, teacher::FolderSource::UserFolder);
        QVERIFY(!settings->forgetButton()->isEnabled());
    }

    void worksheetsAreATabWithNothingToClose() {
        const auto window = openWindow(classFolder);
        QVERIFY(window);
        // The tab is found by its title, not by its index.
        for (int tab = 0; tab < window->tabs()->count(); ++tab) {
            if (window->tabs()->tabText(tab) == QStringLiteral("プリント")) {
                window->tabs()->setCurrentIndex(tab);
            }
        }
        QVERIFY(window->sheetsTab()->isVisible());
        QVERIFY(window->sheetsTab()->saveButton()->isVisible());
        // Escape must not close or hide the sheets tab.
        QTest::keyClick(window->sheetsTab(), Qt::Key_Escape);
        QVERIFY(window->sheetsTab()->isVisible());
        const auto* buttons = window->sheetsTab()->findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        for (QAbstractButton* button : buttons->buttons()) {
            // Any reject-role button in the box must be hidden: the tab has nothing to close.
            if (buttons->buttonRole(button) == QDialogButtonBox::RejectRole) {
                QVERIFY(!button->isVisible());
            }
        }
    }

    void windowFitsTheScreen_data() {
        QTest::addColumn<int>("screenIndex");
        const QList<QScreen*> screens = QGuiApplication::screens();
        // One data row per screen, named by its size in pixels.
        for (int index = 0; index < screens.size(); ++index) {
            const QSize size = screens[index]->size();
            QTest::addRow("%dx%d", size.width(), size.height()) << index;
        }
    }

    // The window opens on the screen the teacher works on, inside its work area, at most at its
    // full size; every control of every tab can be brought into sight.
    void windowFitsTheScreen() {
        QFETCH(int, screenIndex);
        QScreen* screen = QGuiApplication::screens().at(screenIndex);
        // The cursor is moved to the screen's centre so the window opens on the screen under test.
        QCursor::setPos(screen->geometry().center());
        const auto window = openWindow(classFolder);
        QVERIFY(window);
        const QRect available = screen->availableGeometry();
        const QRect frame = window->frameGeometry();
        QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                                           .arg(frame.x())
                                                           .arg(frame.y())
                                                           .arg(frame.width())
                                                           .arg(frame.height())
                                                           .arg(available.width())
                                                           .arg(available.height())));
        // The full size the window may take at most.
        const QSize full(1040, 700);
        QVERIFY(window->width() <= full.width() && window->height() <= full.height());
        // Frame size minus window size is the decoration; when the work area holds the full size
        // plus that, the window must be exactly full size. Example: a 1042×730 frame around a
        // 1040×700 window needs a work area of at least 1042×730.
        if (available.width() >= frame.width() - window->width() + full.width() &&
            available.height() >= frame.height() - window->height() + full.height()) {
            QCOMPARE(window->size(), full);
        }
        QTabWidget* tabs = window->tabs();
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            // Pending layout requests are handled first so geometries and visible regions are
            // current for the checks below.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            for (QAbstractButton* button :
                 tabs->currentWidget()->findChildren<QAbstractButton*>()) {
                if (!button->isVisible()) continue;
                // Every enclosing scroll area scrolls the button into sight, from the innermost
                // outwards.
                for (QWidget* up = button->parentWidget(); up != nullptr; up = up->parentWidget()) {
                    if (auto* area = qobject_cast<QScrollArea*>(up))
                        area->ensureWidgetVisible(button);
                }
                // Any part of the button's rectangle outside its visible region counts as cut.
                const QRegion hidden = QRegion(button->rect()).subtracted(button->visibleRegion());
                QVERIFY2(hidden.isEmpty(),
                         qPrintable(
                             QStringLiteral("%1: %2 cut").arg(tabs->tabText(tab), button->text())));
            }
        }
    }

    void tabLeavesTheTable_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("target");
        // From the table with taro chosen, Tab must reach each button of the tab, and Shift+Tab
        // the tab bar and the pupil box.
        QTest::newRow("Tab to export tests") << int(Qt::Key_Tab) << "export tests";
        QTest::newRow("Tab to export problems") << int(Qt::Key_Tab) << "export problems";
        QTest::newRow("Tab to erase") << int(Qt::Key_Tab) << "erase pupil";
        QTest::newRow("Shift+Tab to the tabs") << int(Qt::Key_Backtab) << "tab bar";
        QTest::newRow("Shift+Tab to the pupil box") << int(Qt::Key_Backtab) << "tests pupil box";
    }

    void tabLeavesTheTable() {
        QFETCH(int, key);
        QFETCH(QString, target);
        const auto window = openActiveWindow();
        QVERIFY(window);
        // A pupil is chosen first so the erase button is enabled and can take focus.
        QVERIFY(teacher::choosePupil(*window->attemptsTab()->pupilBox(), QStringLiteral("taro")));
        window->attemptsTab()->table()->setFocus();
        QCOMPARE(QApplication::focusWidget(), window->attemptsTab()->table());
        QVERIFY2(focusReachedBy(Qt::Key(key), controlCalled(*window, target)), qPrintable(target));
    }

    void ctrlKeysSwitchTabsFromAnywhere_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("tabAfter");
        const int ctrl = Qt::ControlModifier;
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        QTest::newRow("table Ctrl+Tab") << "tests table" << int(Qt::Key_Tab) << ctrl << 1;
        QTest::newRow("table Ctrl+PageDown") << "tests table" << int(Qt::Key_PageDown) << ctrl << 1;
        // Going back from the first tab wraps round to index 4.
        QTest::newRow("table Ctrl+Shift+Tab")
            << "tests table" << int(Qt::Key_Backtab) << ctrlShift << 4;
        QTest::newRow("table Ctrl+PageUp") << "tests table" << int(Qt::Key_PageUp) << ctrl << 4;
        QTest::newRow("date Ctrl+PageDown") << "from date" << int(Qt::Key_PageDown) << ctrl << 1;
        QTest::newRow("chart Ctrl+Tab") << "chart" << int(Qt::Key_Tab) << ctrl << 2;
        QTest::newRow("facts Ctrl+Tab") << "facts list" << int(Qt::Key_Tab) << ctrl << 3;
        QTest::newRow("facts Ctrl+PageUp") << "facts list" << int(Qt::Key_PageUp) << ctrl << 1;
    }

    void ctrlKeysSwitchTabsFromAnywhere() {
        QFETCH(QString, start);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, tabAfter);
        const auto window = openActiveWindow();
        QVERIFY(window);
        // The range box is checked so the date boxes are enabled and can take focus.
        window->attemptsTab()->dateRangeBox()->setChecked(true);
        QWidget* control = controlCalled(*window, start);
        QVERIFY(control);
        QTabWidget* tabs = window->tabs();
        // The tab holding the start control is shown so the control can take focus.
        for (int tab = 0; tab < tabs->count(); ++tab) {
            if (tabs->widget(tab)->isAncestorOf(control)) tabs->setCurrentIndex(tab);
        }
        control->setFocus();
        QCOMPARE(QApplication::focusWidget(), control);
        const int before = tabs->currentIndex();
        QTest::keyClick(control, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Guards against a data row whose expected tab is the one it started on, which would pass
        // without any switch.
        QVERIFY(before != tabAfter);
        QCOMPARE(tabs->currentIndex(), tabAfter);
    }

    // Every control the keyboard reaches is named for a screen reader, by what it is for and
    // not by what it holds. The worksheets tab is the worksheet program's own window.
    void everyControlHasAName() {
        const auto window = openWindow(classFolder);
        QVERIFY(window);
        int named = 0;
        for (QWidget* control : window->findChildren<QWidget*>()) {
            // Only controls the keyboard reaches by Tab are checked.
            if (!(control->focusPolicy() & Qt::TabFocus)) continue;
            // A choice box's list is a window of its own, opened from the box.
            if (control->window() != window.get()) continue;
            // The sheets tab's controls are left out, as the comment above says.
            if (window->sheetsTab()->isAncestorOf(control)) continue;
            // The edit line inside a date or number box, or the tabs' bar: the box, the bar is
            // the control.
            if (control->focusProxy() != nullptr) continue;
            // A child that is its parent's focus proxy stands for the parent, which is checked in
            // its stead.
            if (control->parentWidget() && control->parentWidget()->focusProxy() == control)
                continue;
            const QString name = spokenName(control);
            const QString value = heldValue(control);
            const QString what =
                QStringLiteral("%1 \"%2\" holding \"%3\"")
                    .arg(QLatin1String(control->metaObject()->className()), name, value);
            QVERIFY2(!name.isEmpty(), qPrintable(what));
            // A name equal to what the control holds says nothing of what the control is for.
            QVERIFY2(name != value, qPrintable(what));
            ++named;
        }
        // More than 15 named controls, so the check cannot pass by finding nothing to check.
        QVERIFY(named > 15);
    }

    void controlsAreNamedByTheirLabels_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("tests pupil") << "tests pupil box" << QStringLiteral("ユーザー");
        QTest::newRow("tests pattern") << "tests pattern box" << QStringLiteral("パターン");
        QTest::newRow("from") << "from date" << QStringLiteral("期間のはじめ");
        QTest::newRow("to") << "to date" << QStringLiteral("期間のおわり");
        QTest::newRow("table") << "tests table" << QStringLiteral("テスト");
        QTest::newRow("chart pupil") << "chart pupil box" << QStringLiteral("ユーザー");
        QTest::newRow("chart") << "chart" << QStringLiteral("グラフ");
        QTest::newRow("facts pupil") << "facts pupil box" << QStringLiteral("ユーザー");
        QTest::newRow("facts") << "facts list" << QStringLiteral("まちがえた問題");
    }

    void controlsAreNamedByTheirLabels() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        const auto window = openWindow(classFolder);
        QVERIFY(window);
        // A control whose accessible name is only its held value is named by its label, so the
        // name checked here is the label's text.
        QCOMPARE(spokenName(controlCalled(*window, control)), name);
    }

    void chartIsAlsoText_data() {
        QTest::addColumn<int>("patternNo");
        QTest::addColumn<QStringList>("lines");
        // One line per test, oldest first, in date, score and time order, joined by newlines in
        // the chart's description.
        QTest::newRow("taro's additions")
            << 2
            << QStringList{QStringLiteral("2026年11月2日 9時00分　70点　4分10秒"),
                           QStringLiteral("2026年11月3日 9時00分　80点　3分10秒"),
                           QStringLiteral("2026年11月5日 9時00分　100点　2分00秒")};
        // A pattern with no tests is described by one line saying so.
        QTest::newRow("no tests of the pattern")
            << 10 << QStringList{QStringLiteral("このパターンのテストはありません")};
    }

    void chartIsAlsoText() {
        QFETCH(int, patternNo);
        QFETCH(QStringList, lines);
        const auto window = openWindow(classFolder);
        QVERIFY(window);
        teacher::ProgressTab* tab = window->progressTab();
        QVERIFY(teacher::choosePupil(*tab->pupilBox(), QStringLiteral("taro")));
        QVERIFY(teacher::choosePattern(*tab->patternBox(), patternNo));
        // The chart view's accessible description, so a screen reader gets the chart's data as
        // text.
        QCOMPARE(accessibleText(controlCalled(*window, QStringLiteral("chart")),
                                QAccessible::Description),
                 lines.join(u'\n'));
    }

    void missedFactsAreSpokenInWords_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("spoken");
        // Each row pairs a list item as shown, in full-width digits and signs, with what a screen
        // reader is told, in plain digits and words for the signs.
        QTest::newRow("plus") << QStringLiteral("５３＋９　3かいちゅう　3かい　まちがい")
                              << QStringLiteral("53たす9　3かいちゅう　3かい　まちがい");
        QTest::newRow("minus") << QStringLiteral("１２－８　3かいちゅう　3かい　まちがい")
                               << QStringLiteral("12ひく8　3かいちゅう　3かい　まちがい");
        QTest::newRow("times") << QStringLiteral("３×４　2かいちゅう　2かい　まちがい")
                               << QStringLiteral("3かける4　2かいちゅう　2かい　まちがい");
        QTest::newRow("divide") << QStringLiteral("１２÷３　2かいちゅう　2かい　まちがい")
                                << QStringLiteral("12わる3　2かいちゅう　2かい　まちがい");
    }

    void missedFactsAreSpokenInWords() {
        QFETCH(QString, shown);
        QFETCH(QString, spoken);
        using domain::Operation;
        const domain::Attempt ken = testOfFacts(
            {fixture::fact(53, Operation::Plus, 9), fixture::fact(12, Operation::Minus, 8),
             fixture::fact(3, Operation::Times, 4), fixture::fact(12, Operation::Divide, 3)});
        // ken's made-up test is recorded in the class folder before the window opens and reads it.
        QVERIFY(storage::AttemptLog(classFolder).record(ken).recorded);
        const auto window = openWindow(classFolder);
        QVERIFY(window);
        teacher::MissedFactsTab* tab = window->missedFactsTab();
        QVERIFY(teacher::choosePupil(*tab->pupilBox(), QStringLiteral("ken")));
        QListWidget* list = tab->factList();
        // Exactly one row must show this text.
        const QList<QListWidgetItem*> rows = list->findItems(shown, Qt::MatchExactly);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(accessibleRowText(list, list->row(rows[0])), spoken);
    }
};

int main(int argc, char* argv[]) {
    // The settings and the user's data folder of this test are its own, set before anything
    // reads them.
    QTemporaryDir ownHome;
    // Both variables are set before QApplication is made, so the settings and user data folder
    // every window reads are this run's own.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(ownHome.filePath("config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(ownHome.filePath("data")));
    // With the variable unset, no folder from the caller's environment is used unless a test sets
    // one.
    qunsetenv(storage::kListsFolderVariable);
    QApplication application(argc, argv);
    TeacherWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "TeacherWindowTest.moc"
