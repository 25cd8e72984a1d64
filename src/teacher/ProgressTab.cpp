// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/ProgressTab.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "domain/ClassRecord.h"
#include "teacher/FilterChoices.h"
#include "teacher/ProgressChart.h"
#include "teacher/SaveDialogs.h"
#include "teacher/WindowTitle.h"

namespace teacher {

namespace {

// The chart for a screen reader: each test's day, score and time as a line of text,
// "2026年11月2日 9時00分　70点　4分10秒".
QString chartInWords(const PupilReport& report) {
    // Writes one line per attempt, in the report's order. The seconds are padded to two digits, so
    // 250 seconds read "4分10秒".
    QStringList lines;
    for (const domain::Attempt* attempt : report.attempts) {
        lines << QStringLiteral("%1 %2　%3点　%4分%5秒")
                     .arg(attempt->date.toString(QStringLiteral("yyyy年M月d日")),
                          attempt->time.toString(QStringLiteral("H時mm分")))
                     .arg(attempt->score)
                     .arg(attempt->secondsUsed / 60)
                     .arg(attempt->secondsUsed % 60, 2, 10, QLatin1Char('0'));
    }
    return lines.join(u'\n');
}

}  // namespace

// Builds the row of choices, the chart, and the summary with the two report buttons. It then draws
// once, so the tab starts with an empty chart and disabled buttons before any data arrives.
ProgressTab::ProgressTab(QWidget* parent) : QWidget(parent) {
    pupilBox_ = new QComboBox(this);
    pupilBox_->setObjectName(QStringLiteral("progressPupilBox"));
    letBoxNarrow(*pupilBox_);
    patternBox_ = new QComboBox(this);
    patternBox_->setObjectName(QStringLiteral("progressPatternBox"));
    letBoxNarrow(*patternBox_);
    // The pattern box is filled once, here; the pupil box is filled each time showData is called.
    fillPatternBox(*patternBox_, QString());
    auto* choices = new QHBoxLayout;
    choices->addWidget(filterLabel(QStringLiteral("ユーザー"), pupilBox_));
    choices->addWidget(pupilBox_, 2);
    choices->addWidget(filterLabel(QStringLiteral("パターン"), patternBox_));
    choices->addWidget(patternBox_, 3);

    chartView_ = new QChartView(this);
    chartView_->setRenderHint(QPainter::Antialiasing);
    chartView_->setMinimumHeight(260);
    chartView_->setAccessibleName(QStringLiteral("グラフ"));
    summaryLabel_ = new QLabel(this);
    summaryLabel_->setObjectName(QStringLiteral("summaryLabel"));
    // Wraps rather than pushing the report's buttons out of a narrow window.
    summaryLabel_->setWordWrap(true);
    printReportButton_ = new QPushButton(QStringLiteral("レポートを印刷…"), this);
    saveReportButton_ = new QPushButton(QStringLiteral("レポートを PDF に保存…"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(summaryLabel_, 1);
    buttons->addWidget(printReportButton_);
    buttons->addWidget(saveReportButton_);

    auto* column = new QVBoxLayout(this);
    column->addLayout(choices);
    column->addWidget(chartView_, 1);
    column->addLayout(buttons);

    // A pupil chosen shows the pattern that pupil practised most.
    connect(pupilBox_, &QComboBox::currentIndexChanged, this, &ProgressTab::choosePupilsPattern);
    connect(patternBox_, &QComboBox::currentIndexChanged, this, &ProgressTab::showChart);
    connect(printReportButton_, &QPushButton::clicked, this, &ProgressTab::printReport);
    connect(saveReportButton_, &QPushButton::clicked, this, &ProgressTab::saveReportWithDialog);
    // No data_ is set yet, so currentReport returns an empty report.
    showChart();
}

// showChart replaces the view's chart on every redraw and deletes the old one, so a pointer
// returned here is only good until the next redraw.
QChart* ProgressTab::chart() const { return chartView_->chart(); }

// data_ is set before the pupil box is refilled, because any index-change handler that fires while
// refilling reads data_.
void ProgressTab::showData(std::shared_ptr<const ClassData> data) {
    data_ = std::move(data);
    fillPupilBox(*pupilBox_, *data_, QString());
}

// Counts the chosen pupil's tests per pattern and selects the pattern tested most. QMap keeps its
// keys in ascending order and max_element returns the first largest count, so ties go to the
// lowest pattern number: {1:3, 4:5, 7:5} picks 4. With no data, no pupil, or the same pupil as
// before, the pattern is left as it is.
void ProgressTab::choosePupilsPattern() {
    const std::optional<QString> login = chosenPupil(*pupilBox_);
    // Refilled after a reload with the same pupil, the pattern the teacher chose stays.
    const bool samePupil = login == shownPupil_;
    shownPupil_ = login;
    if (data_ && login && !samePupil) {
        QMap<int, int> tests;
        for (const domain::Attempt& attempt : data_->reading.attempts) {
            if (attempt.pupil == *login) ++tests[attempt.patternNo];
        }
        if (!tests.isEmpty()) {
            const auto most = std::max_element(tests.cbegin(), tests.cend());
            // Blocking the box's signals stops it calling showChart on its own; the single
            // showChart below draws the final choice.
            const QSignalBlocker quiet(patternBox_);
            choosePattern(*patternBox_, most.key());
        }
    }
    showChart();
}

// Returns a report with only printedOn set when there is no data, no pupil or no pattern.
// Otherwise the report holds the attempts filtered to that pupil and that pattern.
PupilReport ProgressTab::currentReport() const {
    PupilReport report;
    report.printedOn = QDate::currentDate();
    const std::optional<QString> login = chosenPupil(*pupilBox_);
    const std::optional<int> patternNo = chosenPattern(*patternBox_);
    if (!data_ || !login || !patternNo) return report;
    report.pupilCaption = data_->pupilCaption(*login);
    report.patternCaption = patternCaption(*patternNo);
    domain::AttemptFilter filter;
    filter.pupil = login;
    filter.patternNo = patternNo;
    report.attempts = domain::filteredAttempts(data_->reading.attempts, filter);
    return report;
}

// Leaves the title empty when no pupil is chosen, and redraws the chart from the current report.
void ProgressTab::showChart() {
    const PupilReport report = currentReport();
    QString title;
    if (!report.pupilCaption.isEmpty()) {
        title = QStringLiteral("%1　%2").arg(report.pupilCaption, report.patternCaption);
    }
    // The view owns the chart it shows but lets go of the one before without deleting it.
    QChart* previous = chartView_->chart();
    chartView_->setChart(makeProgressChart(report.points(), title));
    delete previous;
    const bool any = !report.attempts.empty();
    printReportButton_->setEnabled(any);
    saveReportButton_->setEnabled(any);
    // Two messages tell apart the case with no pupil chosen from a pupil who has no tests of this
    // pattern.
    if (!any) {
        summaryLabel_->setText(report.pupilCaption.isEmpty()
                                   ? QStringLiteral("テストの記録がありません")
                                   : QStringLiteral("このパターンのテストはありません"));
        chartView_->setAccessibleDescription(summaryLabel_->text());
        return;
    }
    // The accessible description carries one line per test, so a screen reader can read what the
    // chart shows.
    chartView_->setAccessibleDescription(chartInWords(report));
    int best = 0;
    for (const domain::Attempt* attempt : report.attempts) best = std::max(best, attempt->score);
    // Shows the count, the best score and the last score. The last score is from attempts.back(),
    // the newest, since the attempts are oldest first. For example, scores 60, 85, 70 show best 85
    // and last 70.
    summaryLabel_->setText(QStringLiteral("テスト %1回　いちばん よい点 %2点　さいごの点 %3点")
                               .arg(report.attempts.size())
                               .arg(best)
                               .arg(report.attempts.back()->score));
}

// Returns a failed outcome with a message when the PDF cannot be made. Otherwise the writing, and
// its messages in Japanese, are left to writeExportFile.
ExportOutcome ProgressTab::saveReportTo(const QString& path) const {
    const std::optional<QByteArray> pdf = pupilReportPdf(currentReport());
    if (!pdf) return {false, QStringLiteral("レポートを作れませんでした")};
    return writeExportFile(path, *pdf, domain::MessageLanguage::Japanese);
}

// Does nothing when the teacher cancels the print dialog, and warns only if painting fails.
void ProgressTab::printReport() {
    QPrinter printer(QPrinter::HighResolution);
    const PupilReport report = currentReport();
    printer.setDocName(QStringLiteral("れんしゅうの　きろく　%1").arg(report.pupilCaption));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(teacherWindowTitle());
    if (dialog.exec() != QDialog::Accepted) return;
    if (!paintPupilReport(printer, report)) {
        QMessageBox::warning(this, teacherWindowTitle(), QStringLiteral("印刷できませんでした。"));
    }
}

void ProgressTab::saveReportWithDialog() {
    // Suggests a file name made from the pupil's login. With no pupil chosen it becomes
    // "きろく_.pdf".
    const std::optional<QString> path = chooseFileToWrite(
        this, QStringLiteral("きろく_%1.pdf").arg(chosenPupil(*pupilBox_).value_or(QString())),
        QStringLiteral("pdf"));
    if (!path) return;
    const ExportOutcome outcome = saveReportTo(*path);
    if (!outcome.written) {
        QMessageBox::warning(this, teacherWindowTitle(),
                             QStringLiteral("PDF を保存できませんでした。\n") + outcome.problem);
    }
}

}  // namespace teacher
