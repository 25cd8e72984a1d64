// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/MissedFactsTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "print/A4Page.h"
#include "print/SheetPainter.h"
#include "print/SheetPdf.h"
#include "print/SheetPrinting.h"
#include "teacher/FilterChoices.h"
#include "teacher/SaveDialogs.h"
#include "teacher/WindowTitle.h"
#include "worksheets/ReviewSheets.h"

namespace teacher {

namespace {

// The sheet-count box's starting value, within its range of 1 to worksheets::kMaxSheets.
constexpr int kDefaultSheets = 1;

// A speech dictionary skips the signs ("＋", "－"): a fact is said in words, "53たす9".
QString factInWords(const domain::Fact& fact) {
    // For an operation outside the four cases, verb stays empty and the numbers run together.
    QString verb;
    switch (fact.operation) {
        case domain::Operation::Plus:
            verb = QStringLiteral("たす");
            break;
        case domain::Operation::Minus:
            verb = QStringLiteral("ひく");
            break;
        case domain::Operation::Times:
            verb = QStringLiteral("かける");
            break;
        case domain::Operation::Divide:
            verb = QStringLiteral("わる");
            break;
    }
    // With left 53, Plus and right 9, this gives "53たす9".
    return QString::number(fact.left) + verb + QString::number(fact.right);
}

// The list's line as a screen reader says it: the fact in words, the counts as shown.
QString spokenFactLine(const domain::MissedFact& fact) {
    const QString shown = domain::missedFactLine(fact);
    // This drops as many leading characters as factText has and keeps the rest, the counts, as
    // shown. So the shown line must begin with factText of the same fact.
    return factInWords(fact.fact) + shown.mid(domain::factText(fact.fact).size());
}

}  // namespace

// The seed is drawn once per tab. Every print and save from this tab passes that same seed to
// makeReviewSheets.
MissedFactsTab::MissedFactsTab(QWidget* parent) : QWidget(parent), seed_(worksheets::freshSeed()) {
    pupilBox_ = new QComboBox(this);
    pupilBox_->setObjectName(QStringLiteral("missedPupilBox"));
    letBoxNarrow(*pupilBox_);
    patternBox_ = new QComboBox(this);
    patternBox_->setObjectName(QStringLiteral("missedPatternBox"));
    letBoxNarrow(*patternBox_);
    // The pattern box is filled before any connection, so its blocked fill triggers nothing. The
    // pupil box stays empty until showData.
    fillPatternBox(*patternBox_, QStringLiteral("すべてのパターン"));
    auto* choices = new QHBoxLayout;
    choices->addWidget(filterLabel(QStringLiteral("ユーザー"), pupilBox_));
    choices->addWidget(pupilBox_, 2);
    choices->addWidget(filterLabel(QStringLiteral("パターン"), patternBox_));
    choices->addWidget(patternBox_, 3);

    factList_ = new QListWidget(this);
    factList_->setObjectName(QStringLiteral("factList"));
    factList_->setSpacing(2);
    factList_->setAlternatingRowColors(true);
    factList_->setAccessibleName(QStringLiteral("まちがえた問題"));
    factCountLabel_ = new QLabel(this);

    auto* review = new QGroupBox(QStringLiteral("ふくしゅうプリント"), this);
    sheetCountBox_ = new QSpinBox(review);
    sheetCountBox_->setRange(1, worksheets::kMaxSheets);
    sheetCountBox_->setValue(kDefaultSheets);
    sheetCountBox_->setSuffix(QStringLiteral(" まい"));
    perPageBox_ = new QComboBox(review);
    // Each entry's data is its problem count; reviewSheets turns it back into a ProblemsPerPage.
    for (const int count : {10, 20, 30}) {
        perPageBox_->addItem(QStringLiteral("%1もん").arg(count), count);
    }
    // Index 1 is the entry for 20 problems.
    perPageBox_->setCurrentIndex(1);
    // Off until asked: a key printed among a class set would reach the pupils.
    answerKeyBox_ = new QCheckBox(QStringLiteral("こたえのページもつける"), review);
    printButton_ = new QPushButton(QStringLiteral("印刷…"), review);
    saveButton_ = new QPushButton(QStringLiteral("PDF に保存…"), review);
    auto* reviewForm = new QFormLayout(review);
    reviewForm->addRow(new QLabel(
        QStringLiteral("まちがいの多い問題から順に、どれも1回は出るプリントです。"), review));
    reviewForm->addRow(QStringLiteral("まいすう"), sheetCountBox_);
    reviewForm->addRow(QStringLiteral("1まいの問題"), perPageBox_);
    reviewForm->addRow(QString(), answerKeyBox_);
    auto* reviewButtons = new QHBoxLayout;
    reviewButtons->addWidget(printButton_);
    reviewButtons->addWidget(saveButton_);
    reviewForm->addRow(reviewButtons);

    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(factList_, 1);
    listColumn->addWidget(factCountLabel_);
    auto* body = new QHBoxLayout;
    body->addLayout(listColumn, 3);
    body->addWidget(review, 2, Qt::AlignTop);
    auto* column = new QVBoxLayout(this);
    column->addLayout(choices);
    column->addLayout(body, 1);

    connect(pupilBox_, &QComboBox::currentIndexChanged, this, &MissedFactsTab::showFacts);
    connect(patternBox_, &QComboBox::currentIndexChanged, this, &MissedFactsTab::showFacts);
    connect(printButton_, &QPushButton::clicked, this, &MissedFactsTab::printReview);
    connect(saveButton_, &QPushButton::clicked, this, &MissedFactsTab::saveReviewWithDialog);
    // Here data_ is still null, so the list starts empty and both buttons start disabled.
    showFacts();
}

void MissedFactsTab::showData(std::shared_ptr<const ClassData> data) {
    data_ = std::move(data);
    // fillPupilBox emits currentIndexChanged once after refilling, which reruns showFacts with the
    // new data. That is why showFacts is not called here.
    fillPupilBox(*pupilBox_, *data_, QStringLiteral("クラスみんな"));
}

void MissedFactsTab::showFacts() {
    // Both are cleared first, so that without data the list and the facts behind it are empty.
    facts_.clear();
    factList_->clear();
    if (data_) {
        domain::AttemptFilter filter;
        filter.pupil = chosenPupil(*pupilBox_);
        filter.patternNo = chosenPattern(*patternBox_);
        // An empty pupil or pattern in the filter stands for all of them, as the boxes' "all"
        // entries give.
        facts_ = domain::missedFacts(data_->reading.attempts, filter);
    }
    for (const domain::MissedFact& fact : facts_) {
        auto* line = new QListWidgetItem(domain::missedFactLine(fact), factList_);
        // The list shows the signs, while a screen reader gets the fact in words from
        // spokenFactLine.
        line->setData(Qt::AccessibleTextRole, spokenFactLine(fact));
    }
    factCountLabel_->setText(facts_.empty()
                                 ? QStringLiteral("まちがえた問題はありません")
                                 : QStringLiteral("まちがえた問題 %1こ").arg(facts_.size()));
    // With no missed facts there is nothing to review, so printing and saving are turned off
    // together.
    printButton_->setEnabled(!facts_.empty());
    saveButton_->setEnabled(!facts_.empty());
}

std::vector<worksheets::PracticeSheet> MissedFactsTab::reviewSheets() const {
    // A count that problemsPerPageFrom does not accept falls back to twenty per page.
    const auto perPage = worksheets::problemsPerPageFrom(perPageBox_->currentData().toInt())
                             .value_or(worksheets::ProblemsPerPage::Twenty);
    return worksheets::makeReviewSheets(facts_, sheetCountBox_->value(), perPage, seed_);
}

// Returns false with problem filled in. Messages are always in Japanese, since this is the window,
// not the command line.
bool MissedFactsTab::saveReviewTo(const QString& path, QString* problem) const {
    return print::writeSheetsPdf(path, reviewSheets(), answerKeyBox_->isChecked(), problem,
                                 domain::MessageLanguage::Japanese);
}

void MissedFactsTab::printReview() {
    const std::vector<worksheets::PracticeSheet> review = reviewSheets();
    // The pages are built before the dialog, so its page range can be limited to their count.
    const std::vector<print::SheetPage> document =
        print::documentPages(review, answerKeyBox_->isChecked());
    QPrinter printer(QPrinter::HighResolution);
    print::prepareA4Page(printer);
    printer.setDocName(QStringLiteral("ふくしゅうプリント"));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(teacherWindowTitle());
    dialog.setMinMax(1, int(document.size()));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintShowPageSize);
    // A cancelled dialog prints nothing and shows no warning.
    if (dialog.exec() != QDialog::Accepted) return;
    if (!print::printDocument(printer, document)) {
        QMessageBox::warning(this, teacherWindowTitle(), QStringLiteral("印刷できませんでした。"));
    }
}

void MissedFactsTab::saveReviewWithDialog() {
    const std::optional<QString> path =
        chooseFileToWrite(this, QStringLiteral("ふくしゅうプリント.pdf"), QStringLiteral("pdf"));
    // Nothing is written when the file dialog is cancelled.
    if (!path) return;
    QString problem;
    if (!saveReviewTo(*path, &problem)) {
        QMessageBox::warning(this, teacherWindowTitle(),
                             QStringLiteral("PDF を保存できませんでした。\n") + problem);
    }
}

}  // namespace teacher
