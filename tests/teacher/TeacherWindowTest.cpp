// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's window on the offscreen platform, over a class folder the pupils' record was
// written into: what a teacher sees in each tab, what the buttons write, and that every failure
// is told in the window.

#include <sys/stat.h>

#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QValueAxis>
#include <functional>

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
    whenModalOpens<QMessageBox>([buttonText, shown](QMessageBox* box) {
        *shown = box->text() + u'\n' + box->informativeText();
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == buttonText) {
                button->click();
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no button %1 in: %2").arg(buttonText, *shown)));
    });
}

void saveThroughFileDialog(const QString& path) {
    whenModalOpens<QFileDialog>([path](QFileDialog* files) {
        files->selectFile(path);
        QMetaObject::invokeMethod(files, "accept");
    });
}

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
    QList<QByteArray> rows = file.readAll().mid(3).split('\n');
    if (!rows.isEmpty() && rows.last().isEmpty()) rows.removeLast();
    return rows;
}

QLineSeries* seriesNamed(QChart* chart, const char* name) {
    for (QAbstractSeries* series : chart->series()) {
        if (series->name() == QString::fromUtf8(name)) return qobject_cast<QLineSeries*>(series);
    }
    return nullptr;
}

unsigned modeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : ~0u;
}

}  // namespace

class TeacherWindowTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir home;
    QString classFolder;

    std::unique_ptr<teacher::TeacherWindow> openWindow(std::optional<QString> folder) {
        auto window = std::make_unique<teacher::TeacherWindow>(folder, home.filePath("program"));
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
        return window;
    }

  private slots:
    void initTestCase() {
        QVERIFY(saveDataFolder(QString()));
        QApplication::setStyle(QStringLiteral("Fusion"));
    }

    void init() {
        classFolder = home.filePath(QStringLiteral("class-%1").arg(QTest::currentTestFunction()));
        QVERIFY(QDir().mkpath(classFolder));
        QVERIFY(fixture::recordClass(classFolder));
    }

    void filtersNarrowTheTable() {
        const auto window = openWindow(classFolder);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("ポラッタ計算 せんせい"));
        teacher::AttemptsTab* tab = window->attemptsTab();
        const teacher::AttemptTableModel& model = tab->model();
        QCOMPARE(model.rowCount(), 5);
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

        tab->pupilBox()->setCurrentIndex(0);  // everyone
        QVERIFY(teacher::choosePattern(*tab->patternBox(), 10));
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.index(0, teacher::AttemptTableModel::Pupil).data().toString(),
                 QStringLiteral("hana"));

        tab->patternBox()->setCurrentIndex(0);  // every pattern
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
        saveThroughFileDialog(tests);
        QTest::mouseClick(tab->exportAttemptsButton(), Qt::LeftButton);
        // The name had no suffix: the file is a CSV file all the same.
        const QList<QByteArray> rows = csvRows(tests + QStringLiteral(".csv"));
        QCOMPARE(rows.size(), 1 + 3);
        for (int row = 1; row < rows.size(); ++row) QVERIFY(rows[row].contains(",taro,"));
        QVERIFY(tab->exportLabel()->text().contains(QStringLiteral("3行")));
        QCOMPARE(modeOf(tests + QStringLiteral(".csv")), 0600u);

        const QString problems = home.filePath(QStringLiteral("taro-problems.csv"));
        QVERIFY(tab->exportProblemsTo(problems).written);
        QCOMPARE(csvRows(problems).size(), 1 + 3 * 10);
    }

    void failuresAreToldInTheWindow() {
        // A damaged line is counted, and a folder that is not there is named.
        {
            QFile taro(record::AttemptLog(classFolder).fileOf(QStringLiteral("taro")));
            QVERIFY(taro.open(QIODevice::Append));
            taro.write("2026-11-06 09:00:00,taro,,2,10,cut sho");
        }
        auto window = openWindow(classFolder);
        QVERIFY(window);
        QVERIFY(window->problemLabel()->isVisible());
        QCOMPARE(window->problemLabel()->text(), QStringLiteral("こわれた行: 1"));
        QCOMPARE(window->attemptsTab()->model().rowCount(), 5);

        // An export that cannot be written is told, naming why: a pipe where the file would go.
        const QString pipe = home.filePath(QStringLiteral("pipe.csv"));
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
        QCOMPARE(teacher::chosenPattern(*tab->patternBox()), 2);  // the pattern taro practised
        QLineSeries* scores = seriesNamed(tab->chart(), teacher::kScoreSeriesName);
        QLineSeries* minutes = seriesNamed(tab->chart(), teacher::kTimeSeriesName);
        QVERIFY(scores && minutes);
        QCOMPARE(scores->count(), 3);
        QCOMPARE(scores->at(0).y(), 70.0);
        QCOMPARE(scores->at(2).y(), 100.0);
        QVERIFY(scores->at(0).x() < scores->at(1).x());
        QCOMPARE(minutes->count(), 3);
        QCOMPARE(minutes->at(2).y(), 2.0);  // 120 seconds
        // Two value axes: the score on the left, the minutes on the right.
        const auto scoreAxes = tab->chart()->axes(Qt::Vertical, scores);
        const auto timeAxes = tab->chart()->axes(Qt::Vertical, minutes);
        QCOMPARE(scoreAxes.size(), 1);
        QCOMPARE(timeAxes.size(), 1);
        QCOMPARE(scoreAxes[0]->alignment(), Qt::AlignLeft);
        QCOMPARE(timeAxes[0]->alignment(), Qt::AlignRight);
        QCOMPARE(qobject_cast<QValueAxis*>(scoreAxes[0])->max(), 100.0);
        QVERIFY(tab->summaryLabel()->text().contains(QStringLiteral("テスト 3回")));

        QVERIFY(teacher::choosePattern(*tab->patternBox(), 10));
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
        QCOMPARE(model.headerData(0, Qt::Vertical).toInt(), 1);
    }

    void reportIsThePupilsChartAndTable() {
        const auto window = openWindow(classFolder);
        QVERIFY(window);
        teacher::ProgressTab* tab = window->progressTab();
        QVERIFY(teacher::choosePupil(*tab->pupilBox(), QStringLiteral("taro")));
        const QString report = home.filePath(QStringLiteral("taro.pdf"));
        QVERIFY(tab->saveReportTo(report).written);
        QCOMPARE(modeOf(report), 0600u);
        const QString text = pdfText(report).join(u'\n');
        QVERIFY2(text.contains(QStringLiteral("taro（たろう）")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("くりあがりの")));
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
        QCOMPARE(list->item(0)->text(), QStringLiteral("８＋７　4かいちゅう　3かい　まちがい"));
        QCOMPARE(list->item(1)->text(), QStringLiteral("９＋６　4かいちゅう　2かい　まちがい"));
        const auto& facts = tab->missedFacts();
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
        const QString text = pdfText(sheet).join(u'\n').remove(u' ');
        QVERIFY2(text.contains(QStringLiteral("8＋7＝")), qPrintable(text));
    }

    void erasingAPupilAsksNamingThePupil() {
        const auto window = openWindow(classFolder);
        QVERIFY(window);
        teacher::AttemptsTab* tab = window->attemptsTab();
        const QString taroFile = record::AttemptLog(classFolder).fileOf(QStringLiteral("taro"));
        QVERIFY(teacher::choosePupil(*tab->pupilBox(), QStringLiteral("taro")));
        QString asked;
        answerMessage(QStringLiteral("やめる"), &asked);
        QTest::mouseClick(tab->erasePupilButton(), Qt::LeftButton);
        QVERIFY2(asked.contains(QStringLiteral("「taro（たろう）」")), qPrintable(asked));
        QVERIFY2(asked.contains(QStringLiteral("テスト 3回")), qPrintable(asked));
        QVERIFY(QFile::exists(taroFile));

        answerMessage(QStringLiteral("消す"), &asked);
        QTest::mouseClick(tab->erasePupilButton(), Qt::LeftButton);
        QVERIFY(!QFile::exists(taroFile));
        QVERIFY(QFile::exists(record::AttemptLog(classFolder).fileOf(QStringLiteral("hana"))));
        QCOMPARE(tab->pupilBox()->findData(QStringLiteral("taro")), -1);
        QCOMPARE(tab->model().rowCount(), 2);
        QCOMPARE(window->data().reading.attempts.size(), std::size_t(2));
    }

    void settingsSaveTheClassFolderForBothPrograms() {
        qunsetenv(kListsFolderVariable);
        const auto window = openWindow(std::nullopt);
        QVERIFY(window);
        teacher::SettingsTab* settings = window->settingsTab();
        QCOMPARE(window->folderInUse().source, teacher::FolderSource::UserFolder);
        QCOMPARE(window->attemptsTab()->model().rowCount(), 0);

        QVERIFY(settings->saveFolder(classFolder));
        QCOMPARE(savedDataFolder(), classFolder);  // what the pupils' program reads
        QCOMPARE(window->folderInUse().source, teacher::FolderSource::Saved);
        QCOMPARE(settings->folderLabel()->text(), QDir::toNativeSeparators(classFolder));
        QCOMPARE(settings->reasonLabel()->text(),
                 QStringLiteral("この画面で選んだクラスのフォルダです。"));
        QCOMPARE(window->attemptsTab()->model().rowCount(), 5);

        // The environment's folder wins over the saved one, and the window says so.
        qputenv(kListsFolderVariable, QFile::encodeName(home.filePath("elsewhere")));
        window->reload();
        QCOMPARE(window->folderInUse().source, teacher::FolderSource::Environment);
        QVERIFY(settings->reasonLabel()->text().contains(QLatin1String(kListsFolderVariable)));
        qunsetenv(kListsFolderVariable);

        QTest::mouseClick(settings->forgetButton(), Qt::LeftButton);
        QVERIFY(savedDataFolder().isEmpty());
        QCOMPARE(window->folderInUse().source, teacher::FolderSource::UserFolder);
        QVERIFY(!settings->forgetButton()->isEnabled());
    }

    void worksheetsAreATabWithNothingToClose() {
        const auto window = openWindow(classFolder);
        QVERIFY(window);
        window->tabs()->setCurrentWidget(window->sheetsTab());
        QVERIFY(window->sheetsTab()->isVisible());
        QVERIFY(window->sheetsTab()->saveButton()->isVisible());
        QTest::keyClick(window->sheetsTab(), Qt::Key_Escape);
        QVERIFY(window->sheetsTab()->isVisible());
        const auto* buttons = window->sheetsTab()->findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        for (QAbstractButton* button : buttons->buttons()) {
            if (buttons->buttonRole(button) == QDialogButtonBox::RejectRole) {
                QVERIFY(!button->isVisible());
            }
        }
    }
};

int main(int argc, char* argv[]) {
    // The settings and the user's data folder of this test are its own, set before anything
    // reads them.
    QTemporaryDir ownHome;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(ownHome.filePath("config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(ownHome.filePath("data")));
    qunsetenv(kListsFolderVariable);
    QApplication application(argc, argv);
    TeacherWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "TeacherWindowTest.moc"
