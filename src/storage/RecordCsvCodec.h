// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

#include "domain/AttemptRecord.h"

namespace storage {

// The bytes of a pupil's record file: one line per test, a CSV file in UTF-8 that a spreadsheet
// opens as it is, and the cells the teacher's exports share with it.

// The fact as a spreadsheet cell: "66+35", "12-8", "3×4", "12÷3". Plus and minus are plain ASCII;
// times and divide keep their signs, since "12/3" would be read as a date.
QString factKey(const domain::Fact& fact);
std::optional<domain::Fact> factFromKey(QStringView key);

// A record file's first bytes: a UTF-8 byte-order mark (so a Japanese spreadsheet reads it as
// UTF-8) and the header row.
QByteArray recordFileHeader();
// The row of one test, ending in CR LF. Texts that hold a line break have it replaced by a space,
// so that one row is always one line, and a damaged line never takes another with it.
QByteArray attemptLine(const domain::Attempt& attempt);
// The row that ties a name typed later to the test (by date and time, pupil and pattern).
QByteArray nameLine(const domain::Attempt& attempt);

// Everything read from record files. Name rows are applied to their tests.
struct RecordReading {
    std::vector<domain::Attempt> attempts;  // in the order read
    int damagedLines = 0;  // lines that were neither header, test nor name, and not blank
};

// Reads the bytes of one record file into the reading: every line on its own, so a damaged line
// loses only itself.
void readRecordFile(QByteArrayView bytes, RecordReading& into);

// "Pupil,name" cells: the text quoted when needed, and one that a spreadsheet would take for a
// formula (it starts with =, +, -, @, a tab or a CR) made plain text by a leading apostrophe.
QByteArray csvTextCell(QStringView text);
// The cells of one CSV line (without its line end); nothing when a quote is left open.
std::optional<std::vector<QString>> csvCells(QByteArrayView line);

}  // namespace storage
