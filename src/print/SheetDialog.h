// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "worksheets/PracticeSheet.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QKeyEvent;
class QPushButton;
class QSpinBox;
class QWidget;

namespace print {

// The companion's window: pick what the sheets ask (a pattern, chosen times tables or divisors,
// or a mix of chosen kinds), the problems per page, the number of sheets and whether to add the
// answer key, then preview, print or save the sheets as a PDF. The problems are drawn once per
// choice: preview, print and save all give the same sheets, and the code shown (and printed on
// every page) makes them again, until "new problems" draws another set.
class SheetDialog : public QDialog {
    Q_OBJECT

  public:
    // With a seed the problems come out the same every run (for tests); without, a fresh one.
    explicit SheetDialog(std::optional<std::uint64_t> seed = std::nullopt,
                         QWidget* parent = nullptr);

    int chosenPattern() const;  // the pattern, or -1 for the sheets of chosen numbers or kinds
    void choosePattern(int patternNo);
    int chosenSheetCount() const;
    bool answerKeyChosen() const;
    worksheets::SheetRecipe chosenRecipe() const;
    // The set the window previews, prints and saves now.
    worksheets::SheetSet currentSet() const;
    // The code of the set's first sheet, as the window shows it.
    QString currentCode() const;
    // Takes a sheet code as the code field does; false (and nothing changed) for a bad code.
    bool useCode(const QString& code);

    QComboBox* patternBox() const { return patternBox_; }
    QComboBox* perPageBox() const { return perPageBox_; }
    QSpinBox* sheetCountBox() const { return sheetCountBox_; }
    QCheckBox* answerKeyBox() const { return answerKeyBox_; }
    QCheckBox* numberBox(int number) const;  // a table or divisor, 1..9
    QCheckBox* kindBox(int kind) const;      // a kind for a mix, 0..11
    QLineEdit* codeField() const { return codeField_; }
    QPushButton* codeButton() const { return codeButton_; }
    QPushButton* newProblemsButton() const { return newProblemsButton_; }
    QPushButton* previewButton() const { return previewButton_; }
    QPushButton* printButton() const { return printButton_; }
    QPushButton* saveButton() const { return saveButton_; }

    // Writes the current sheets to `path`; false with the reason on failure.
    bool saveTo(const QString& path, QString* problem);
    // Prints the current sheets as the printer's dialog asked (range, copies, collation).
    bool printTo(QPrinter& printer);
    // The name the print job gets, after the sheets.
    QString printJobName() const;

  protected:
    // Esc closes the dialog that is open on top, never the program's own window.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QWidget* makeChoiceBoxes();
    void showChoicesForKind();
    void showCurrentCode();
    void takeCodeFromField();
    void drawNewProblems();
    std::vector<worksheets::PracticeSheet> currentSheets() const;
    void showPreview();
    void printSheets();
    void saveAsPdf();

    std::uint64_t seed_;
    int firstSheet_ = 1;
    QComboBox* patternBox_;
    QWidget* choicesArea_;
    std::vector<QCheckBox*> numberBoxes_;  // 1..9
    std::vector<QCheckBox*> kindBoxes_;    // 0..11
    QComboBox* perPageBox_;
    QSpinBox* sheetCountBox_;
    QCheckBox* answerKeyBox_;
    QLabel* codeLabel_;
    QLineEdit* codeField_;
    QPushButton* codeButton_;
    QPushButton* newProblemsButton_;
    QPushButton* previewButton_;
    QPushButton* printButton_;
    QPushButton* saveButton_;
};

}  // namespace print
