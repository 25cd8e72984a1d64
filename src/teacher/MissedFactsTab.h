// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "domain/ClassRecord.h"
#include "teacher/ClassData.h"
#include "worksheets/PracticeSheet.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace teacher {

// The facts the class (or one pupil) missed most, and review sheets of exactly those facts,
// printed or saved as a PDF.
class MissedFactsTab : public QWidget {
    Q_OBJECT

  public:
    explicit MissedFactsTab(QWidget* parent = nullptr);

    void showData(std::shared_ptr<const ClassData> data);

    const std::vector<domain::MissedFact>& missedFacts() const { return facts_; }
    // The review sheets of the facts shown, the same until the facts or choices change.
    std::vector<worksheets::PracticeSheet> reviewSheets() const;
    bool saveReviewTo(const QString& path, QString* problem) const;

    QComboBox* pupilBox() const { return pupilBox_; }
    QComboBox* patternBox() const { return patternBox_; }
    QListWidget* factList() const { return factList_; }
    QSpinBox* sheetCountBox() const { return sheetCountBox_; }
    QComboBox* perPageBox() const { return perPageBox_; }
    QCheckBox* answerKeyBox() const { return answerKeyBox_; }
    QPushButton* printButton() const { return printButton_; }
    QPushButton* saveButton() const { return saveButton_; }

  private:
    void showFacts();
    void printReview();
    void saveReviewWithDialog();

    std::shared_ptr<const ClassData> data_;
    std::vector<domain::MissedFact> facts_;
    std::uint64_t seed_;
    QComboBox* pupilBox_;
    QComboBox* patternBox_;
    QListWidget* factList_;
    QLabel* factCountLabel_;
    QSpinBox* sheetCountBox_;
    QComboBox* perPageBox_;
    QCheckBox* answerKeyBox_;
    QPushButton* printButton_;
    QPushButton* saveButton_;
};

}  // namespace teacher
