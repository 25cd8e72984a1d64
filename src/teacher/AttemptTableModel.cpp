// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/AttemptTableModel.h"

#include "domain/PatternTitles.h"
#include "storage/RecordColumns.h"
#include "teacher/FilterChoices.h"

namespace teacher {

namespace {

// The table shows the test's own columns of the record, in the record's order.
constexpr bool columnsInRecordOrder() {
    using storage::RecordColumn;
    // Each table column is paired with the record column it must show. headerData takes its titles
    // from kAttemptColumns by section number, which is only correct while this holds.
    constexpr std::array<std::pair<AttemptTableModel::Column, RecordColumn>, 8> pairs{{
        {AttemptTableModel::When, RecordColumn::When},
        {AttemptTableModel::Pupil, RecordColumn::Pupil},
        {AttemptTableModel::Name, RecordColumn::Name},
        {AttemptTableModel::Pattern, RecordColumn::Pattern},
        {AttemptTableModel::TimeLimit, RecordColumn::TimeLimit},
        {AttemptTableModel::Score, RecordColumn::Score},
        {AttemptTableModel::Misses, RecordColumn::Misses},
        {AttemptTableModel::TimeUsed, RecordColumn::TimeUsed},
    }};
    for (const auto& [shown, recorded] : pairs) {
        if (storage::kAttemptColumns[std::size_t(shown)] != recorded) return false;
    }
    // The counts must match too, or a record column would have no table column.
    return storage::kAttemptColumns.size() == AttemptTableModel::ColumnCount;
}
// Reordering the Column enum or kAttemptColumns out of step fails the build here, instead of
// mislabelling the headers.
static_assert(columnsInRecordOrder());

// These columns are right-aligned in data(), and the rest are left-aligned.
bool isNumberColumn(int column) {
    return column == AttemptTableModel::TimeLimit || column == AttemptTableModel::Score ||
           column == AttemptTableModel::Misses || column == AttemptTableModel::TimeUsed;
}

}  // namespace

// 185 seconds gives "3分05秒". The seconds are padded to two digits, but the minutes are not.
QString minutesAndSeconds(int seconds) {
    return QStringLiteral("%1分%2秒").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

AttemptTableModel::AttemptTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// A model reset makes views drop all rows and ask again. The attempts point into data, which data_
// keeps alive while they are shown.
void AttemptTableModel::showAttempts(std::shared_ptr<const ClassData> data,
                                     std::vector<const domain::Attempt*> attempts) {
    beginResetModel();
    data_ = std::move(data);
    attempts_ = std::move(attempts);
    endResetModel();
}

int AttemptTableModel::rowCount(const QModelIndex& parent) const {
    // The model is a flat table, so only the root has rows.
    return parent.isValid() ? 0 : static_cast<int>(attempts_.size());
}

int AttemptTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString AttemptTableModel::text(const domain::Attempt& attempt, Column column) const {
    switch (column) {
        case When:
            // Shows hours and minutes only, while the record keeps the seconds too.
            return QStringLiteral("%1 %2").arg(attempt.date.toString(QStringLiteral("yyyy-MM-dd")),
                                               attempt.time.toString(QStringLiteral("HH:mm")));
        case Pupil:
            return attempt.pupil;
        case Name:
            return attempt.name;
        case Pattern:
            return patternCaption(attempt.patternNo);
        case TimeLimit:
            return QStringLiteral("%1分").arg(attempt.timeLimitMinutes);
        case Score:
            return QStringLiteral("%1点").arg(attempt.score);
        case Misses:
            return QString::number(attempt.misses);
        case TimeUsed:
            return minutesAndSeconds(attempt.secondsUsed);
        case ColumnCount:
            break;
    }
    return {};
}

QVariant AttemptTableModel::data(const QModelIndex& index, int role) const {
    // An index past the current rows or columns gives an empty value.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount) {
        return {};
    }
    const domain::Attempt& attempt = *attempts_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return text(attempt, static_cast<Column>(index.column()));
        case Qt::TextAlignmentRole:
            return isNumberColumn(index.column()) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                  : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::ToolTipRole:
            // Only the pattern column has a tooltip: its menu name, beside the caption text()
            // shows.
            if (index.column() == Pattern) {
                return domain::patternMenuName(attempt.patternNo);
            }
            return {};
        default:
            return {};
    }
}

QVariant AttemptTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Rows are numbered from 1.
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || section >= ColumnCount) return {};
    return storage::recordColumnTitle(storage::kAttemptColumns[static_cast<std::size_t>(section)]);
}

}  // namespace teacher
