// SPDX-License-Identifier: GPL-3.0-or-later

#include "storage/RecordColumns.h"

namespace storage {

namespace {

// The names are found by the column's value, so the table keeps the enumeration's order.
constexpr bool namesInColumnOrder() {
    for (std::size_t i = 0; i < kRecordColumnNames.size(); ++i) {
        if (kRecordColumnNames[i].column != static_cast<RecordColumn>(i)) return false;
    }
    return true;
}
static_assert(namesInColumnOrder());

const RecordColumnNames& namesOf(RecordColumn column) {
    return kRecordColumnNames[static_cast<std::size_t>(column)];
}

}  // namespace

QString recordColumnTitle(RecordColumn column) { return QString::fromUtf16(namesOf(column).title); }

QByteArray recordHeaderCells(std::span<const RecordColumn> columns, int problemNumber) {
    QByteArray cells;
    for (const RecordColumn column : columns) {
        if (!cells.isEmpty()) cells += ',';
        cells += namesOf(column).header;
        if (problemNumber > 0) cells += QByteArray::number(problemNumber);
    }
    return cells;
}

}  // namespace storage
