// SPDX-License-Identifier: GPL-3.0-or-later

#include "sheets/SeededSource.h"

namespace sheets {

float SeededSource::nextUnit() {
    // SplitMix64: fixed arithmetic, so a seed means the same sheet on every machine and build.
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // The top 24 bits over 2^24: exact in a float and always below 1.
    return static_cast<float>(z >> 40) * (1.0f / 16'777'216.0f);
}

}  // namespace sheets
