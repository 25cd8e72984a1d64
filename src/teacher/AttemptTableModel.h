// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "teacher/ClassData.h"

namespace teacher {

// The tests a filter lets through, one row each, oldest first, for a table view to show. Only
// the rows on screen are ever made into text, so a class year of tests opens at once.
class AttemptTableModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column { When, Pupil, Name, Pattern, TimeLimit, Score, Misses, TimeUsed, ColumnCount };

    explicit AttemptTableModel(QObject* parent = nullptr);

    // The tests shown; they live in the data, which the model keeps while it shows them.
    void showAttempts(std::shared_ptr<const ClassData> data,
                      std::vector<const domain::Attempt*> attempts);
    const std::vector<const domain::Attempt*>& attempts() const { return attempts_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    QString text(const domain::Attempt& attempt, Column column) const;

    std::shared_ptr<const ClassData> data_;
    std::vector<const domain::Attempt*> attempts_;
};

// "3分05秒"
QString minutesAndSeconds(int seconds);

}  // namespace teacher
