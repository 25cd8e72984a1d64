// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <optional>

#include "domain/RankingRecord.h"

class QIODevice;

namespace storage {

// The bytes of a top-10 list and the records they hold, apart from where the list lies and who
// may change it.

// How much of a list is read: a list is a few hundred bytes, so a damaged or foreign file never
// makes the program hold more than this.
inline constexpr qint64 kMaxRankingListBytes = 1 << 20;

// The exact bytes of a list: per record a name line in Shift-JIS, then
// minutes, seconds and score as number lines (" 59 "), every line ended by
// CR LF. A replacement mark U+FFFD (what reading makes of bytes that are no
// text) is written as "？". Nothing when a name cannot be written in
// Shift-JIS.
std::optional<QByteArray> encodeRankingList(const domain::RankingList& list);

// What the bytes of a list held. Records that could not be read are empty entries.
struct RankingListReading {
    domain::RankingList list = domain::defaultList();
    int recordsRead = 0;  // records read whole and sound, 0..10
    bool clean = false;   // the data is exactly what writing the list gives
    bool complete() const { return recordsRead == 10; }
};

// Reads a list record by record, each a name line and three number lines
// (lines ended by CR LF, LF or CR), so a damaged line spoils at most the
// records it touches: a record cut short, a line longer than any the program
// writes or a number line without a 16-bit number leaves that record empty,
// and a line missing or added does not move the records after it. A number
// line is read as its leading sign and digits, blanks ignored. A name line
// is Shift-JIS; one that is not but is UTF-8 (a list saved by an editor,
// with or without a byte-order mark) is read as UTF-8; bytes that are
// neither show as U+FFFD, and every name read can be written back.
RankingListReading decodeRankingList(const QByteArray& bytes);
// The same from a device, of which at most kMaxRankingListBytes are read; more is not clean.
RankingListReading decodeRankingList(QIODevice& device);

}  // namespace storage
