// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>
#include <memory>

#include "domain/ClassRecord.h"
#include "teacher/ClassData.h"
#include "teacher/ExportFile.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;

namespace teacher {

class AttemptTableModel;

// The tests of the class as a table, narrowed by pupil, pattern and dates; the rows shown are
// exported as CSV for a spreadsheet, and one pupil's whole record can be erased from here.
class AttemptsTab : public QWidget {
    Q_OBJECT

  public:
    explicit AttemptsTab(QWidget* parent = nullptr);

    void showData(std::shared_ptr<const ClassData> data);
    domain::AttemptFilter currentFilter() const;

    // Writes the rows shown; what went wrong is in the outcome (the buttons show it).
    ExportOutcome exportAttemptsTo(const QString& path) const;
    ExportOutcome exportProblemsTo(const QString& path) const;

    QComboBox* pupilBox() const { return pupilBox_; }
    QComboBox* patternBox() const { return patternBox_; }
    QCheckBox* dateRangeBox() const { return dateRangeBox_; }
    QDateEdit* fromBox() const { return fromBox_; }
    QDateEdit* toBox() const { return toBox_; }
    QTableView* table() const { return table_; }
    const AttemptTableModel& model() const { return *model_; }
    QLabel* countLabel() const { return countLabel_; }
    QLabel* exportLabel() const { return exportLabel_; }
    QPushButton* exportAttemptsButton() const { return exportAttemptsButton_; }
    QPushButton* exportProblemsButton() const { return exportProblemsButton_; }
    QPushButton* erasePupilButton() const { return erasePupilButton_; }

  signals:
    // A pupil's record was erased: the record on disk changed.
    void recordChanged();

  private:
    void applyFilter();
    void exportWithDialog(bool problems);
    void erasePupil();

    std::shared_ptr<const ClassData> data_;
    AttemptTableModel* model_;
    QComboBox* pupilBox_;
    QComboBox* patternBox_;
    QCheckBox* dateRangeBox_;
    QDateEdit* fromBox_;
    QDateEdit* toBox_;
    QTableView* table_;
    QLabel* countLabel_;
    QLabel* exportLabel_;
    QPushButton* exportAttemptsButton_;
    QPushButton* exportProblemsButton_;
    QPushButton* erasePupilButton_;
};

}  // namespace teacher
