// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes in place of a top-10 list: reading never crashes, and what was
// read, written back and read again is the same list.
#include <QBuffer>
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "results/RankingStore.h"

namespace {

results::RankingList readAll(const QByteArray& bytes) {
    QByteArray copy = bytes;
    QBuffer device(&copy);
    if (!device.open(QIODevice::ReadOnly)) std::abort();
    return results::decodeList(device).list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const results::RankingList first = readAll(bytes);
    // A list the program cannot write is never saved, so there is nothing to compare.
    const auto written = results::encodeList(first);
    if (!written) return 0;
    if (readAll(*written) != first) std::abort();
    // Writing is deterministic: the same list gives the same bytes.
    if (results::encodeList(readAll(*written)) != written) std::abort();
    return 0;
}
