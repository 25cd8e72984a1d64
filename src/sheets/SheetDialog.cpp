// SPDX-License-Identifier: GPL-3.0-or-later

#include "sheets/SheetDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <memory>

#include "domain/Patterns.h"
#include "sheets/SeededSource.h"
#include "sheets/SheetPainter.h"
#include "sheets/SheetPatternTitles.h"
#include "sheets/SheetPdf.h"
#include "ui/Fonts.h"

namespace sheets {

namespace {

// One title for the dialog and for every window and message it opens.
const QString kWindowTitle = QStringLiteral("ポラッタ計算 プリント");

// With a seed the draws repeat exactly, run after run; without one, the source reseeds from the
// time.
std::unique_ptr<problems::RandomSource> sourceFor(std::optional<std::uint64_t> seed) {
    if (seed) return std::make_unique<SeededSource>(*seed);
    return std::make_unique<problems::TimeReseededSource>();
}

}  // namespace

SheetDialog::SheetDialog(std::optional<std::uint64_t> seed, QWidget* parent)
    : QDialog(parent), generator_(sourceFor(seed)) {
    setWindowTitle(kWindowTitle);
    setFont(layout::designFont(10.5, false));

    patternBox_ = new QComboBox(this);
    for (const int patternNo : problems::kPatternNumbers) {
        // Each entry carries its pattern number as item data, which chosenPattern and
        // choosePattern use instead of the title text.
        patternBox_->addItem(sheetPatternTitle(patternNo), patternNo);
    }
    sheetCountBox_ = new QSpinBox(this);
    // The same limit, kMaxSheets, that the command line applies to --sheets.
    sheetCountBox_->setRange(1, kMaxSheets);
    sheetCountBox_->setValue(1);
    sheetCountBox_->setSuffix(QStringLiteral(" まい"));
    answerKeyBox_ = new QCheckBox(QStringLiteral("こたえのページもつける"), this);
    answerKeyBox_->setChecked(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("もんだい"), patternBox_);
    form->addRow(QStringLiteral("まいすう"), sheetCountBox_);
    form->addRow(QString(), answerKeyBox_);

    auto* buttons = new QDialogButtonBox(this);
    previewButton_ =
        buttons->addButton(QStringLiteral("プレビュー…"), QDialogButtonBox::ActionRole);
    printButton_ = buttons->addButton(QStringLiteral("いんさつ…"), QDialogButtonBox::ActionRole);
    saveButton_ = buttons->addButton(QStringLiteral("PDFにほぞん…"), QDialogButtonBox::ActionRole);
    QPushButton* closeButton =
        buttons->addButton(QStringLiteral("とじる"), QDialogButtonBox::RejectRole);
    connect(previewButton_, &QPushButton::clicked, this, &SheetDialog::showPreview);
    connect(printButton_, &QPushButton::clicked, this, &SheetDialog::printSheets);
    connect(saveButton_, &QPushButton::clicked, this, &SheetDialog::saveAsPdf);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(buttons);
}

// The number stored with the selected entry, not its position in the list.
int SheetDialog::chosenPattern() const { return patternBox_->currentData().toInt(); }

void SheetDialog::choosePattern(int patternNo) {
    // A number that has no entry leaves the current choice as it is.
    const int index = patternBox_->findData(patternNo);
    if (index >= 0) patternBox_->setCurrentIndex(index);
}

int SheetDialog::chosenSheetCount() const { return sheetCountBox_->value(); }

bool SheetDialog::answerKeyChosen() const { return answerKeyBox_->isChecked(); }

// Sheets are drawn anew on each call, so print and save make their own sheets at that moment, not
// those of an earlier preview.
std::vector<PracticeSheet> SheetDialog::makeSheets() {
    return makePracticeSheets(generator_, chosenPattern(), chosenSheetCount());
}

// True when writeSheetsPdf succeeds; otherwise *problem holds what writeSheetsPdf wrote there.
bool SheetDialog::saveTo(const QString& path, QString* problem) {
    return writeSheetsPdf(path, makeSheets(), answerKeyChosen(), problem);
}

void SheetDialog::showPreview() {
    // Made once: the preview repaints on every zoom and its own print button, and all of those
    // must show the same problems.
    const std::vector<PracticeSheet> sheets = makeSheets();
    // The lambda captures sheets and withAnswerKey by reference; this is sound because the modal
    // exec below returns before either goes out of scope.
    const bool withAnswerKey = answerKeyChosen();
    // The printer is set to A4 before the preview dialog is built on it.
    QPrinter printer(QPrinter::HighResolution);
    prepareA4Page(printer);
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(kWindowTitle);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&](QPrinter* target) { paintSheets(*target, sheets, withAnswerKey); });
    preview.exec();
}

void SheetDialog::printSheets() {
    QPrinter printer(QPrinter::HighResolution);
    prepareA4Page(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(kWindowTitle);
    // A cancelled print dialog ends here, before any sheet is drawn.
    if (dialog.exec() != QDialog::Accepted) return;
    // A failure to paint is told in a warning; nothing is retried.
    if (!paintSheets(printer, makeSheets(), answerKeyChosen())) {
        QMessageBox::warning(this, kWindowTitle, QStringLiteral("いんさつできませんでした。"));
    }
}

void SheetDialog::saveAsPdf() {
    QString path = QFileDialog::getSaveFileName(
        this, kWindowTitle, QStringLiteral("けいさんプリント.pdf"), QStringLiteral("PDF (*.pdf)"));
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty()) return;
    // A name without a suffix gets .pdf, so "sheet" becomes "sheet.pdf", while "sheet.txt" is kept
    // as it is.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
    QString problem;
    // The reason from saveTo is added below the warning's first line.
    if (!saveTo(path, &problem)) {
        QMessageBox::warning(this, kWindowTitle,
                             QStringLiteral("PDFをほぞんできませんでした。\n") + problem);
    }
}

}  // namespace sheets
