// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/AttemptsTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>
#include <array>

#include "storage/AttemptLog.h"
#include "teacher/AttemptExport.h"
#include "teacher/AttemptTableModel.h"
#include "teacher/FilterChoices.h"
#include "teacher/SaveDialogs.h"
#include "teacher/WindowTitle.h"

namespace teacher {

namespace {

const QString kAllPupils = QStringLiteral("みんな");
const QString kAllPatterns = QStringLiteral("すべてのパターン");

// The columns' widths in full-width characters of the window's font: the table sizes no column
// by its contents, which would mean measuring every one of a year's rows.
constexpr std::array<int, AttemptTableModel::ColumnCount> kColumnChars = {9, 6, 6, 20, 3, 4, 5, 7};

// The name is the box's accessible name, since no label of its own sits beside it.
QDateEdit* dateBox(const QString& name, QWidget* parent) {
    auto* box = new QDateEdit(parent);
    box->setAccessibleName(name);
    box->setCalendarPopup(true);
    box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return box;
}

}  // namespace

// Widgets are made first and signals are connected last, so filling the pattern box here does not
// yet run applyFilter.
AttemptsTab::AttemptsTab(QWidget* parent) : QWidget(parent) {
    model_ = new AttemptTableModel(this);
    pupilBox_ = new QComboBox(this);
    pupilBox_->setObjectName(QStringLiteral("pupilBox"));
    letBoxNarrow(*pupilBox_);
    patternBox_ = new QComboBox(this);
    patternBox_->setObjectName(QStringLiteral("patternBox"));
    letBoxNarrow(*patternBox_);
    fillPatternBox(*patternBox_, kAllPatterns);
    dateRangeBox_ = new QCheckBox(QStringLiteral("期間"), this);
    fromBox_ = dateBox(QStringLiteral("期間のはじめ"), this);
    toBox_ = dateBox(QStringLiteral("期間のおわり"), this);
    // The date boxes stay disabled until the 期間 box is checked, and currentFilter ignores them
    // until then.
    fromBox_->setEnabled(false);
    toBox_->setEnabled(false);

    auto* filters = new QHBoxLayout;
    filters->addWidget(filterLabel(QStringLiteral("ユーザー"), pupilBox_));
    filters->addWidget(pupilBox_, 2);
    filters->addWidget(filterLabel(QStringLiteral("パターン"), patternBox_));
    filters->addWidget(patternBox_, 3);
    filters->addWidget(dateRangeBox_);
    filters->addWidget(fromBox_);
    filters->addWidget(new QLabel(QStringLiteral("〜"), this));
    filters->addWidget(toBox_);

    table_ = new QTableView(this);
    table_->setModel(model_);
    table_->setAccessibleName(QStringLiteral("テスト"));
    // Tab goes on to the buttons below; the arrow keys move between the cells.
    table_->setTabKeyNavigation(false);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setAlternatingRowColors(true);
    table_->setWordWrap(false);
    // Fixed rows of one text line plus 8 pixels mean no row is ever measured.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    // Each column is its kColumnChars count times this width. The pattern column starts at 20 of
    // them, then stretches.
    const int charWidth = fontMetrics().horizontalAdvance(QChar(0x3042));
    for (int column = 0; column < AttemptTableModel::ColumnCount; ++column) {
        table_->setColumnWidth(column, kColumnChars[std::size_t(column)] * charWidth);
    }
    // The pattern's title takes the room left; no column is measured row by row.
    table_->horizontalHeader()->setSectionResizeMode(AttemptTableModel::Pattern,
                                                     QHeaderView::Stretch);

    countLabel_ = new QLabel(this);
    countLabel_->setObjectName(QStringLiteral("countLabel"));
    exportLabel_ = new QLabel(this);
    exportLabel_->setObjectName(QStringLiteral("exportLabel"));
    exportLabel_->setWordWrap(true);
    exportLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    exportAttemptsButton_ = new QPushButton(QStringLiteral("テストを CSV に書きだす…"), this);
    exportProblemsButton_ = new QPushButton(QStringLiteral("問題を CSV に書きだす…"), this);
    erasePupilButton_ = new QPushButton(QStringLiteral("この子の記録を消す…"), this);
    erasePupilButton_->setToolTip(
        QStringLiteral("「ユーザー」で選んだ子のテストの記録を、ぜんぶ消します"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(countLabel_, 1);
    buttons->addWidget(exportAttemptsButton_);
    buttons->addWidget(exportProblemsButton_);
    buttons->addSpacing(24);
    buttons->addWidget(erasePupilButton_);

    auto* column = new QVBoxLayout(this);
    column->addLayout(filters);
    column->addWidget(table_, 1);
    column->addLayout(buttons);
    column->addWidget(exportLabel_);

    // Every filter change re-filters the whole table through applyFilter.
    connect(pupilBox_, &QComboBox::currentIndexChanged, this, &AttemptsTab::applyFilter);
    connect(patternBox_, &QComboBox::currentIndexChanged, this, &AttemptsTab::applyFilter);
    // Turning the range on or off changes the filter even when the dates stay the same, so the
    // table is filtered again.
    connect(dateRangeBox_, &QCheckBox::toggled, this, [this](bool on) {
        fromBox_->setEnabled(on);
        toBox_->setEnabled(on);
        applyFilter();
    });
    connect(fromBox_, &QDateEdit::dateChanged, this, &AttemptsTab::applyFilter);
    connect(toBox_, &QDateEdit::dateChanged, this, &AttemptsTab::applyFilter);
    connect(exportAttemptsButton_, &QPushButton::clicked, this,
            [this] { exportWithDialog(false); });
    connect(exportProblemsButton_, &QPushButton::clicked, this, [this] { exportWithDialog(true); });
    connect(erasePupilButton_, &QPushButton::clicked, this, &AttemptsTab::erasePupil);
}

void AttemptsTab::showData(std::shared_ptr<const ClassData> data) {
    data_ = std::move(data);
    // The dates span the record until the teacher narrows them.
    if (!dateRangeBox_->isChecked() && !data_->reading.attempts.empty()) {
        QDate first = data_->reading.attempts.front().date;
        QDate last = first;
        for (const domain::Attempt& attempt : data_->reading.attempts) {
            first = std::min(first, attempt.date);
            last = std::max(last, attempt.date);
        }
        // Blocking the signals keeps the two setDate calls from each running applyFilter. The
        // pupil box refill below does that once.
        const QSignalBlocker quietFrom(fromBox_);
        const QSignalBlocker quietTo(toBox_);
        fromBox_->setDate(first);
        toBox_->setDate(last);
    }
    // Refilling the box filters the table anew.
    fillPupilBox(*pupilBox_, *data_, kAllPupils);
}

domain::AttemptFilter AttemptsTab::currentFilter() const {
    domain::AttemptFilter filter;
    filter.pupil = chosenPupil(*pupilBox_);
    filter.patternNo = chosenPattern(*patternBox_);
    // With the range box unchecked, from and to stay unset and no date limits the tests.
    if (dateRangeBox_->isChecked()) {
        filter.from = fromBox_->date();
        filter.to = toBox_->date();
    }
    return filter;
}

void AttemptsTab::applyFilter() {
    // Filter signals can arrive before showData has given any data, and nothing is shown until
    // then.
    if (!data_) return;
    const domain::AttemptFilter filter = currentFilter();
    // The model shares data_, so the pointers filteredAttempts returns stay valid while they are
    // shown.
    model_->showAttempts(data_, domain::filteredAttempts(data_->reading.attempts, filter));
    table_->scrollToBottom();  // the newest tests first in sight
    countLabel_->setText(QStringLiteral("テスト %1回").arg(model_->rowCount()));
    // Erasing needs one chosen pupil, and exporting needs at least one row.
    erasePupilButton_->setEnabled(filter.pupil.has_value());
    exportAttemptsButton_->setEnabled(model_->rowCount() > 0);
    exportProblemsButton_->setEnabled(model_->rowCount() > 0);
}

// Exports exactly the rows the table shows, that is, the tests the current filter lets through.
ExportOutcome AttemptsTab::exportAttemptsTo(const QString& path) const {
    return writeExportFile(path, attemptsCsv(model_->attempts()),
                           domain::MessageLanguage::Japanese);
}

ExportOutcome AttemptsTab::exportProblemsTo(const QString& path) const {
    return writeExportFile(path, problemsCsv(model_->attempts()),
                           domain::MessageLanguage::Japanese);
}

// problems picks the problems' export and its default file name. A cancelled dialog does nothing.
void AttemptsTab::exportWithDialog(bool problems) {
    const std::optional<QString> path = chooseFileToWrite(
        this, problems ? QStringLiteral("もんだい.csv") : QStringLiteral("テスト.csv"),
        QStringLiteral("csv"));
    if (!path) return;
    const ExportOutcome outcome = problems ? exportProblemsTo(*path) : exportAttemptsTo(*path);
    if (!outcome.written) {
        // Clearing the last success message keeps it from being taken for this export's.
        exportLabel_->clear();
        QMessageBox::warning(this, teacherWindowTitle(),
                             QStringLiteral("書きだせませんでした。\n") + outcome.problem);
        return;
    }
    // The problems' file has one row per problem, so 10 tests give 10 × kProblemsPerAttempt rows.
    // The header row is not counted.
    const int rows = model_->rowCount() * (problems ? domain::kProblemsPerAttempt : 1);
    exportLabel_->setText(QStringLiteral("%1 に %2行を書きだしました。")
                              .arg(QDir::toNativeSeparators(*path))
                              .arg(rows));
}

void AttemptsTab::erasePupil() {
    const std::optional<QString> login = chosenPupil(*pupilBox_);
    if (!data_ || !login) return;
    // The count covers every test of the pupil, whatever the pattern and date filters show,
    // because the erase below is given only the pupil.
    domain::AttemptFilter onePupil;
    onePupil.pupil = *login;
    const std::size_t tests = domain::filteredAttempts(data_->reading.attempts, onePupil).size();
    QMessageBox confirm(
        QMessageBox::Warning, teacherWindowTitle(),
        QStringLiteral("「%1」の記録をすべて消します。").arg(data_->pupilCaption(*login)),
        QMessageBox::Yes | QMessageBox::No, this);
    confirm.setInformativeText(
        QStringLiteral("テスト %1回の記録が消え、元にはもどせません。\n消しますか？").arg(tests));
    // No is the default, so pressing Enter alone does not erase.
    confirm.setDefaultButton(QMessageBox::No);
    confirm.button(QMessageBox::Yes)->setText(QStringLiteral("消す"));
    confirm.button(QMessageBox::No)->setText(QStringLiteral("やめる"));
    if (confirm.exec() != QMessageBox::Yes) return;
    // The records are erased in the class folder through AttemptLog. A failure is reported, and
    // the view still reloads below.
    const storage::RecordOutcome outcome = storage::AttemptLog(data_->folder).erasePupil(*login);
    if (!outcome.recorded) {
        QMessageBox::warning(this, teacherWindowTitle(),
                             QStringLiteral("記録を消せませんでした。\n") + outcome.problem);
    }
    // Read again either way: what is on disk now is what the window must show.
    emit recordChanged();
}

}  // namespace teacher
