// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "domain/ProblemGenerator.h"
#include "sheets/PracticeSheet.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

namespace sheets {

// The companion's window: pick a pattern, the number of sheets and whether to add the answer
// key, then preview, print or save the sheets as a PDF. Each of the three makes new problems;
// a print from the preview prints exactly what the preview shows.
class SheetDialog : public QDialog {
    Q_OBJECT

  public:
    // With a seed the problems come out the same every run (for tests); without, they are
    // drawn as a test draws them.
    explicit SheetDialog(std::optional<std::uint64_t> seed = std::nullopt,
                         QWidget* parent = nullptr);

    int chosenPattern() const;
    void choosePattern(int patternNo);
    int chosenSheetCount() const;
    bool answerKeyChosen() const;

    QComboBox* patternBox() const { return patternBox_; }
    QSpinBox* sheetCountBox() const { return sheetCountBox_; }
    QCheckBox* answerKeyBox() const { return answerKeyBox_; }
    QPushButton* previewButton() const { return previewButton_; }
    QPushButton* printButton() const { return printButton_; }
    QPushButton* saveButton() const { return saveButton_; }

    // Writes new sheets of the current choice to `path`; false with the reason on failure.
    bool saveTo(const QString& path, QString* problem);

  private:
    std::vector<PracticeSheet> makeSheets();
    void showPreview();
    void printSheets();
    void saveAsPdf();

    problems::ProblemGenerator generator_;
    QComboBox* patternBox_;
    QSpinBox* sheetCountBox_;
    QCheckBox* answerKeyBox_;
    QPushButton* previewButton_;
    QPushButton* printButton_;
    QPushButton* saveButton_;
};

}  // namespace sheets
