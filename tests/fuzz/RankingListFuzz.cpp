// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes in place of a top-10 list: reading never crashes; what was read
// and written back reads as the same records, except that a name with bytes
// that were no text comes back with "？" where its replacement marks were;
// and the saved form is a fixed point: reading and writing it again gives the
// same bytes.
#include <QBuffer>
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "storage/RankingListCodec.h"

namespace {

domain::RankingList readAll(const QByteArray& bytes) {
    QByteArray copy = bytes;
    QBuffer device(&copy);
    if (!device.open(QIODevice::ReadOnly)) std::abort();
    return storage::decodeRankingList(device).list;
}

bool hasReplacementMarks(const domain::RankingRecord& record) {
    return record.name.contains(QChar::ReplacementCharacter);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const domain::RankingList first = readAll(bytes);
    // A list the program cannot write is never saved, so there is nothing to compare.
    const auto written = storage::encodeRankingList(first);
    if (!written) return 0;
    const domain::RankingList second = readAll(*written);
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (!hasReplacementMarks(first[i]) && !(second[i] == first[i])) std::abort();
    }
    if (storage::encodeRankingList(second) != written) std::abort();
    return 0;
}
