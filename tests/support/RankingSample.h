// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "domain/RankingRecord.h"
#include "storage/RankingListCodec.h"

// A top-10 list with names of every kind a pupil types, and the bytes of the empty list, for the
// tests of the lists' bytes and of their files.
namespace rankinglists {

// An empty entry as the file holds it: no name, 59 minutes, 59 seconds, score 0.
inline const QByteArray kDefaultRecordBytes("\r\n 59 \r\n 59 \r\n 0 \r\n");

inline QByteArray defaultFileBytes() { return kDefaultRecordBytes.repeated(10); }

// Names with an ideographic space inside, around, and of the longest length; a negative number.
inline domain::RankingList sampleList() {
    domain::RankingList list = domain::defaultList();
    list[0] = {QStringLiteral("やまだ　はなこ"), 2, 35, 100};
    list[1] = {QStringLiteral("すずき"), 4, 5, 90};
    list[2] = {QStringLiteral("　ゆう　"), 0, 0, 80};
    list[3] = {QStringLiteral("あいうえおかきくけこさしすせ"), 30, -1, 0};
    return list;
}

inline QByteArray sampleBytes() { return *storage::encodeRankingList(sampleList()); }

// The sample with its line (1..40) replaced, line end kept.
inline QByteArray sampleWithLine(int line, const QByteArray& text) {
    QList<QByteArray> lines = sampleBytes().split('\n');
    lines[line - 1] = text + '\r';
    return lines.join('\n');
}

}  // namespace rankinglists
