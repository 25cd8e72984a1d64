// SPDX-License-Identifier: GPL-3.0-or-later

#include "worksheets/SeededSource.h"

namespace worksheets {

// The same seed gives the same sheet on every machine and build.
float SeededSource::nextUnit() { return domain::nextSplitMixUnit(state_); }

// SplitMix64's finaliser spreads neighbouring numbers far apart.
std::uint64_t sheetStreamSeed(std::uint64_t seed, int sheetNumber) {
    std::uint64_t z = seed ^ (static_cast<std::uint64_t>(sheetNumber) * 0xD1B54A32D192ED03ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace worksheets
