// SPDX-License-Identifier: GPL-3.0-or-later

#include "print/SheetDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "domain/PatternTitles.h"
#include "domain/Patterns.h"
#include "fonts/Fonts.h"
#include "print/A4Page.h"
#include "print/SheetPainter.h"
#include "print/SheetPdf.h"
#include "print/SheetPrinting.h"
#include "storage/FileWriter.h"
#include "worksheets/RecipeTitle.h"
#include "worksheets/SheetCode.h"

namespace print {

using domain::MessageLanguage;

namespace {

// Window title shared by the dialog and by every message box, print dialog and preview it opens.
const QString kWindowTitle = QStringLiteral("ポラッタ計算 プリント");

// The entries of the list after the 22 patterns, by what they ask.
constexpr int kTablesEntry = -1;
// Negative so these entries never equal a pattern number in the list's item data: chosenPattern
// reads any entry below zero as "no pattern", and kindOfEntry maps each of the three to its kind.
constexpr int kDivisionEntry = -2;
constexpr int kKindMixEntry = -3;

// The per-page list is filled in this order; each item stores the problem count rather than the
// enum, so lookups use problemCount and problemsPerPageFrom.
constexpr std::array<worksheets::ProblemsPerPage, 3> kPerPageChoices = {
    worksheets::ProblemsPerPage::Ten, worksheets::ProblemsPerPage::Twenty,
    worksheets::ProblemsPerPage::Thirty};

// Only ten gets its own caption; twenty and thirty show their problem count, e.g. "20もん".
QString perPageCaption(worksheets::ProblemsPerPage perPage) {
    return perPage == worksheets::ProblemsPerPage::Ten
               ? QStringLiteral("10もん（大きな　字）")
               : QStringLiteral("%1もん").arg(worksheets::problemCount(perPage));
}

// Any entry that is not one of the three special constants, which covers every pattern number,
// counts as a pattern sheet.
worksheets::SheetKind kindOfEntry(int entry) {
    switch (entry) {
        case kTablesEntry:
            return worksheets::SheetKind::TimesTables;
        case kDivisionEntry:
            return worksheets::SheetKind::Division;
        case kKindMixEntry:
            return worksheets::SheetKind::KindMix;
        default:
            return worksheets::SheetKind::Pattern;
    }
}

// Inverse of kindOfEntry for the three chosen-number and mix kinds only; Pattern and Review both
// give 0, so a caller with a pattern recipe must look up its patternNo itself, as useCode does.
int entryOfKind(worksheets::SheetKind kind) {
    switch (kind) {
        case worksheets::SheetKind::TimesTables:
            return kTablesEntry;
        case worksheets::SheetKind::Division:
            return kDivisionEntry;
        case worksheets::SheetKind::KindMix:
            return kKindMixEntry;
        case worksheets::SheetKind::Pattern:
        case worksheets::SheetKind::Review:  // never chosen here: a review comes from the record
            break;
    }
    return 0;
}

}  // namespace

// seed_ stays fixed through every choice change and changes only through drawNewProblems or
// useCode; firstSheet_ starts at 1.
SheetDialog::SheetDialog(std::optional<std::uint64_t> seed, QWidget* parent)
    : QDialog(parent), seed_(seed.value_or(worksheets::freshSeed())) {
    setWindowTitle(kWindowTitle);
    setFont(fonts::designFont(10.5, false));

    patternBox_ = new QComboBox(this);
    // Each pattern item stores its own pattern number as data, so currentData() returns that
    // number and choosePattern can find it with findData.
    for (const int patternNo : domain::kPatternNumbers) {
        patternBox_->addItem(domain::patternSheetTitle(patternNo), patternNo);
        patternBox_->setItemData(patternBox_->count() - 1, domain::patternMenuName(patternNo),
                                 Qt::ToolTipRole);
    }
    patternBox_->addItem(QStringLiteral("かけ算九九（だんを　えらぶ）"), kTablesEntry);
    patternBox_->addItem(QStringLiteral("わり算（わる数を　えらぶ）"), kDivisionEntry);
    patternBox_->addItem(QStringLiteral("しゅるいを　えらんで　まぜる"), kKindMixEntry);
    // Built before any signal is connected; showChoicesForKind needs choicesArea_ and both box
    // vectors filled.
    choicesArea_ = makeChoiceBoxes();

    perPageBox_ = new QComboBox(this);
    for (const worksheets::ProblemsPerPage perPage : kPerPageChoices) {
        perPageBox_->addItem(perPageCaption(perPage), worksheets::problemCount(perPage));
    }
    // Looked up by problem count because that is what each item stores; twenty is the default.
    perPageBox_->setCurrentIndex(
        perPageBox_->findData(worksheets::problemCount(worksheets::ProblemsPerPage::Twenty)));
    sheetCountBox_ = new QSpinBox(this);
    // A set runs from one sheet up to kMaxSheets.
    sheetCountBox_->setRange(1, worksheets::kMaxSheets);
    sheetCountBox_->setValue(1);
    sheetCountBox_->setSuffix(QStringLiteral(" まい"));
    // Off until asked: a key printed among a class set would reach the pupils.
    answerKeyBox_ = new QCheckBox(QStringLiteral("こたえの　ページも　つける"), this);
    answerKeyBox_->setChecked(false);

    codeLabel_ = new QLabel(this);
    // Selectable so the shown code can be copied out and typed back in later.
    codeLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    newProblemsButton_ = new QPushButton(QStringLiteral("あたらしい　もんだいに　する"), this);
    codeField_ = new QLineEdit(this);
    codeField_->setPlaceholderText(QStringLiteral("れい　P2-20-481273-1"));
    codeButton_ = new QPushButton(QStringLiteral("コードの　プリントを　つくる"), this);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(codeField_, 1);
    codeRow->addWidget(codeButton_);
    auto* drawnRow = new QHBoxLayout;
    drawnRow->addWidget(codeLabel_, 1);
    drawnRow->addWidget(newProblemsButton_);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("もんだい"), patternBox_);
    form->addRow(QString(), choicesArea_);
    form->addRow(QStringLiteral("1まいの　もんだい"), perPageBox_);
    form->addRow(QStringLiteral("まいすう"), sheetCountBox_);
    form->addRow(QString(), answerKeyBox_);
    form->addRow(QStringLiteral("コード"), drawnRow);
    form->addRow(QStringLiteral("コードから"), codeRow);

    auto* buttons = new QDialogButtonBox(this);
    previewButton_ =
        buttons->addButton(QStringLiteral("プレビュー…"), QDialogButtonBox::ActionRole);
    printButton_ = buttons->addButton(QStringLiteral("いんさつ…"), QDialogButtonBox::ActionRole);
    saveButton_ =
        buttons->addButton(QStringLiteral("PDFに　ほぞん…"), QDialogButtonBox::ActionRole);
    QPushButton* closeButton =
        buttons->addButton(QStringLiteral("とじる"), QDialogButtonBox::RejectRole);
    // With auto-default off, none of these four becomes the button that Enter presses, so Enter in
    // the code field only runs takeCodeFromField.
    for (QPushButton* button : {previewButton_, printButton_, saveButton_, closeButton}) {
        button->setAutoDefault(false);
    }
    connect(previewButton_, &QPushButton::clicked, this, &SheetDialog::showPreview);
    connect(printButton_, &QPushButton::clicked, this, &SheetDialog::printSheets);
    connect(saveButton_, &QPushButton::clicked, this, &SheetDialog::saveAsPdf);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(newProblemsButton_, &QPushButton::clicked, this, &SheetDialog::drawNewProblems);
    connect(codeButton_, &QPushButton::clicked, this, &SheetDialog::takeCodeFromField);
    connect(codeField_, &QLineEdit::returnPressed, this, &SheetDialog::takeCodeFromField);

    // Boxes are shown or hidden first, then the code and button states are refreshed for the new
    // entry.
    connect(patternBox_, &QComboBox::currentIndexChanged, this, [this] {
        showChoicesForKind();
        showCurrentCode();
    });
    // Changing the per-page count or the sheet count keeps the same seed; only the code label and
    // the enabled buttons follow.
    connect(perPageBox_, &QComboBox::currentIndexChanged, this, &SheetDialog::showCurrentCode);
    connect(sheetCountBox_, &QSpinBox::valueChanged, this, &SheetDialog::showCurrentCode);

    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(buttons);
    // Called once by hand: the default index at the per-page box was set before any signal was
    // connected, so nothing has refreshed the label or buttons yet.
    showChoicesForKind();
    showCurrentCode();
}

// Numbers 1 to 9 fill row 0, one grid column each; kinds fill the rows below, three to a row, each
// spanning three grid columns. For example, kind 4 lands in row 1 + 4/3 = 2, column (4%3)*3 = 3.
QWidget* SheetDialog::makeChoiceBoxes() {
    auto* area = new QWidget(this);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int number = 1; number <= 9; ++number) {
        auto* box = new QCheckBox(QString::number(number), area);
        grid->addWidget(box, 0, number - 1);
        numberBoxes_.push_back(box);
    }
    for (int kind = 0; kind < domain::kKindCount; ++kind) {
        auto* box = new QCheckBox(domain::kindShortTitle(kind), area);
        grid->addWidget(box, 1 + kind / 3, (kind % 3) * 3, 1, 3);
        kindBoxes_.push_back(box);
    }
    // Every toggle refreshes the code, so the action buttons are enabled as soon as a box makes
    // the recipe valid.
    for (QCheckBox* box : numberBoxes_) {
        connect(box, &QCheckBox::toggled, this, &SheetDialog::showCurrentCode);
    }
    for (QCheckBox* box : kindBoxes_) {
        connect(box, &QCheckBox::toggled, this, &SheetDialog::showCurrentCode);
    }
    return area;
}

// Number 1 is index 0; anything outside 1..9 gives nullptr instead of indexing out of range.
QCheckBox* SheetDialog::numberBox(int number) const {
    return number >= 1 && number <= 9 ? numberBoxes_[static_cast<std::size_t>(number - 1)]
                                      : nullptr;
}

QCheckBox* SheetDialog::kindBox(int kind) const {
    return kind >= 0 && kind < domain::kKindCount ? kindBoxes_[static_cast<std::size_t>(kind)]
                                                  : nullptr;
}

// A pattern hides the whole area; times tables and division share the number boxes; a mix shows
// only the kind boxes. Hidden boxes keep their checks.
void SheetDialog::showChoicesForKind() {
    const worksheets::SheetKind kind = kindOfEntry(patternBox_->currentData().toInt());
    const bool numbers =
        kind == worksheets::SheetKind::TimesTables || kind == worksheets::SheetKind::Division;
    for (QCheckBox* box : numberBoxes_) box->setVisible(numbers);
    for (QCheckBox* box : kindBoxes_) box->setVisible(kind == worksheets::SheetKind::KindMix);
    choicesArea_->setVisible(kind != worksheets::SheetKind::Pattern);
}

// All three special entries collapse to -1.
int SheetDialog::chosenPattern() const {
    const int entry = patternBox_->currentData().toInt();
    return entry >= 0 ? entry : -1;
}

// An unknown pattern number leaves the current choice as it is.
void SheetDialog::choosePattern(int patternNo) {
    const int index = patternBox_->findData(patternNo);
    if (index >= 0) patternBox_->setCurrentIndex(index);
}

int SheetDialog::chosenSheetCount() const { return sheetCountBox_->value(); }

bool SheetDialog::answerKeyChosen() const { return answerKeyBox_->isChecked(); }

worksheets::SheetRecipe SheetDialog::chosenRecipe() const {
    worksheets::SheetRecipe recipe;
    const int entry = patternBox_->currentData().toInt();
    recipe.kind = kindOfEntry(entry);
    // Falls back to twenty if the stored count is not one problemsPerPageFrom recognises.
    recipe.perPage = worksheets::problemsPerPageFrom(perPageBox_->currentData().toInt())
                         .value_or(worksheets::ProblemsPerPage::Twenty);
    // A pattern recipe carries its pattern number and no choices.
    if (recipe.kind == worksheets::SheetKind::Pattern) {
        recipe.patternNo = entry;
        return recipe;
    }
    // Number choices are 1-based and kind choices 0-based. For example, times tables with boxes 3
    // and 7 checked give {3, 7}, while a mix with its first and sixth kind boxes checked gives {0,
    // 5}. Because both tables and division read the same boxes, checks carry over when switching
    // between them.
    const bool numbers = recipe.kind != worksheets::SheetKind::KindMix;
    const std::vector<QCheckBox*>& boxes = numbers ? numberBoxes_ : kindBoxes_;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i]->isChecked())
            recipe.choices.push_back(static_cast<int>(i) + (numbers ? 1 : 0));
    }
    return recipe;
}

worksheets::SheetSet SheetDialog::currentSet() const {
    // firstSheet_ is 1 unless a code has moved the set's start.
    return {chosenRecipe(), seed_, firstSheet_, chosenSheetCount()};
}

QString SheetDialog::currentCode() const {
    const worksheets::SheetSet set = currentSet();
    // Empty when isValidRecipe rejects the recipe, so no code is shown for a sheet that cannot be
    // made.
    return worksheets::isValidRecipe(set.recipe)
               ? worksheets::sheetCodeText(set.recipe, set.seed, set.firstSheet)
               : QString();
}

void SheetDialog::showCurrentCode() {
    const worksheets::SheetSet set = currentSet();
    const bool ready = worksheets::isValidRecipe(set.recipe);
    // Preview, print and save are enabled only while the recipe is valid.
    for (QPushButton* button : {previewButton_, printButton_, saveButton_}) {
        if (button) button->setEnabled(ready);
    }
    if (!ready) {
        // The prompt asks for kinds in a mix and for numbers otherwise.
        codeLabel_->setText(set.recipe.kind == worksheets::SheetKind::KindMix
                                ? QStringLiteral("しゅるいを　えらんでください")
                                : QStringLiteral("数を　えらんでください"));
        return;
    }
    QString text = currentCode();
    // Shows the last sheet of a range: first sheet 4 and a count of 3 add "〜 6まいめ".
    if (set.sheetCount > 1) {
        text += QStringLiteral("　〜　%1まいめ").arg(set.firstSheet + set.sheetCount - 1);
    }
    codeLabel_->setText(text);
}

bool SheetDialog::useCode(const QString& code) {
    const std::optional<worksheets::SheetCode> parsed = worksheets::parseSheetCode(code);
    // A failed parse returns before any widget or member is touched.
    if (!parsed) return false;
    const worksheets::SheetRecipe& recipe = parsed->recipe;
    patternBox_->setCurrentIndex(patternBox_->findData(recipe.kind == worksheets::SheetKind::Pattern
                                                           ? recipe.patternNo
                                                           : entryOfKind(recipe.kind)));
    const bool numbers = recipe.kind != worksheets::SheetKind::KindMix;
    // Only one group of boxes is rewritten, and the other keeps its checks. In that group the
    // boxes named in the code are checked and the rest unchecked, so a pattern code clears every
    // number box.
    const std::vector<QCheckBox*>& boxes = numbers ? numberBoxes_ : kindBoxes_;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const int choice = static_cast<int>(i) + (numbers ? 1 : 0);
        boxes[i]->setChecked(std::find(recipe.choices.begin(), recipe.choices.end(), choice) !=
                             recipe.choices.end());
    }
    perPageBox_->setCurrentIndex(perPageBox_->findData(worksheets::problemCount(recipe.perPage)));
    // The seed and start are set after the box changes. The signals from those changes refreshed
    // the label with the old seed, so the explicit showCurrentCode at the end is what shows the
    // new code.
    seed_ = parsed->seed;
    firstSheet_ = parsed->sheetNumber;
    // A code names one sheet, so the count goes back to 1.
    sheetCountBox_->setValue(1);
    showCurrentCode();
    return true;
}

void SheetDialog::takeCodeFromField() {
    if (!useCode(codeField_->text())) {
        // The warning quotes the rejected text back to the user.
        QMessageBox::warning(this, kWindowTitle,
                             QStringLiteral("「%1」は　プリントの　コードでは　ありません。\n"
                                            "ページの　下に　ある　コード（れい　"
                                            "P2-20-481273-1）を　いれてください。")
                                 .arg(codeField_->text()));
    }
}

void SheetDialog::drawNewProblems() {
    std::uint64_t fresh = worksheets::freshSeed();
    while (fresh == seed_) fresh = worksheets::freshSeed();
    seed_ = fresh;
    // New problems start a new set at sheet 1.
    firstSheet_ = 1;
    showCurrentCode();
}

std::vector<worksheets::PracticeSheet> SheetDialog::currentSheets() const {
    // Built afresh from currentSet on each call; nothing is cached between preview, print and
    // save.
    return worksheets::makePracticeSheets(currentSet());
}

bool SheetDialog::saveTo(const QString& path, QString* problem) {
    return writeSheetsPdf(path, currentSheets(), answerKeyChosen(), problem,
                          MessageLanguage::Japanese);
}

bool SheetDialog::printTo(QPrinter& printer) {
    // documentPages stores pointers into this vector, so it must stay alive until printDocument
    // returns.
    const std::vector<worksheets::PracticeSheet> sheets = currentSheets();
    printer.setDocName(printJobName());
    return printDocument(printer, documentPages(sheets, answerKeyChosen()));
}

QString SheetDialog::printJobName() const {
    const worksheets::SheetSet set = currentSet();
    // The job name combines the recipe title, the sheet count and the code of the first sheet.
    return QStringLiteral("けいさんプリント　%1　%2まい　%3")
        .arg(worksheets::recipeTitle(set.recipe))
        .arg(set.sheetCount)
        .arg(currentCode());
}

void SheetDialog::keyPressEvent(QKeyEvent* event) {
    // Escape is accepted and dropped, so it never rejects this window; every other key goes to
    // QDialog.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SheetDialog::showPreview() {
    // Made once: the preview repaints on every zoom and its own print button, and all of those
    // show the same problems as the print and save buttons of this window.
    const std::vector<worksheets::PracticeSheet> sheets = currentSheets();
    // The pages point into sheets. Both locals outlive preview.exec(), which is the only time the
    // reference-capturing lambda runs.
    const std::vector<SheetPage> document = documentPages(sheets, answerKeyChosen());
    QPrinter printer(QPrinter::HighResolution);
    // Prepared to A4 and named just as before printing, so the preview matches the printed job.
    print::prepareA4Page(printer);
    printer.setDocName(printJobName());
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(kWindowTitle);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&](QPrinter* target) { printDocument(*target, document); });
    preview.exec();
}

void SheetDialog::printSheets() {
    QPrinter printer(QPrinter::HighResolution);
    print::prepareA4Page(printer);
    printer.setDocName(printJobName());
    // One page per sheet, doubled when the key is added: 5 sheets with the key give 10 pages, the
    // upper limit of the range the user can pick.
    const int pageCount = chosenSheetCount() * (answerKeyChosen() ? 2 : 1);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(kWindowTitle);
    dialog.setMinMax(1, pageCount);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintShowPageSize);
    // A cancelled print dialog prints nothing and shows no message.
    if (dialog.exec() != QDialog::Accepted) return;
    if (!printTo(printer)) {
        QMessageBox::warning(this, kWindowTitle, QStringLiteral("いんさつ　できませんでした。"));
    }
}

void SheetDialog::saveAsPdf() {
    QString path = QFileDialog::getSaveFileName(
        this, kWindowTitle, QStringLiteral("けいさんプリント.pdf"), QStringLiteral("PDF (*.pdf)"),
        nullptr, QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty()) return;
    // Only a name with no suffix gets ".pdf" added: "sheet" becomes "sheet.pdf", while "sheet.txt"
    // is kept as it is.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
    // Asked here, for the name as it will be written (".pdf" added or not).
    if (storage::somethingIsAt(path) &&
        QMessageBox::question(this, kWindowTitle,
                              QStringLiteral("「%1」は　もう　あります。\nおきかえますか？")
                                  .arg(QFileInfo(path).fileName()),
                              QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    QString problem;
    // Whatever reason writeSheetsPdf reports is added under the fixed message.
    if (!saveTo(path, &problem)) {
        QMessageBox::warning(this, kWindowTitle,
                             QStringLiteral("PDFを　ほぞん　できませんでした。\n") + problem);
    }
}

}  // namespace print
