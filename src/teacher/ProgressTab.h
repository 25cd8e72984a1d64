// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "teacher/ClassData.h"
#include "teacher/ExportFile.h"
#include "teacher/PupilReport.h"

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QPushButton;

namespace teacher {

// How one pupil's tests of one pattern went: the score and the time used over the dates, as a
// chart, and the pupil's report (the chart and the table of tests) printed or saved as a PDF.
class ProgressTab : public QWidget {
    Q_OBJECT

  public:
    explicit ProgressTab(QWidget* parent = nullptr);

    void showData(std::shared_ptr<const ClassData> data);

    // The report of the pupil and pattern chosen.
    PupilReport currentReport() const;
    // Writes the report as a PDF, readable by the user alone (it is personal data).
    ExportOutcome saveReportTo(const QString& path) const;

    QComboBox* pupilBox() const { return pupilBox_; }
    QComboBox* patternBox() const { return patternBox_; }
    QChart* chart() const;
    QLabel* summaryLabel() const { return summaryLabel_; }
    QPushButton* printReportButton() const { return printReportButton_; }
    QPushButton* saveReportButton() const { return saveReportButton_; }

  private:
    void choosePupilsPattern();
    void showChart();
    void printReport();
    void saveReportWithDialog();

    std::shared_ptr<const ClassData> data_;
    std::optional<QString> shownPupil_;
    QComboBox* pupilBox_;
    QComboBox* patternBox_;
    QChartView* chartView_;
    QLabel* summaryLabel_;
    QPushButton* printReportButton_;
    QPushButton* saveReportButton_;
};

}  // namespace teacher
