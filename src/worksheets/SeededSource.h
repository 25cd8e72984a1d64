// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

#include "domain/RandomSource.h"

namespace worksheets {

// A random source that ignores the timer: the same seed gives the same draws every time, so a
// printed sheet can be made again exactly (a teacher reprinting last week's sheet, the tests).
class SeededSource final : public domain::RandomSource {
  public:
    explicit SeededSource(std::uint64_t seed) : state_(seed) {}

    void reseedFromTimer() override {}
    float nextUnit() override;

  private:
    std::uint64_t state_;
};

// The seed of one sheet's own stream of draws, so sheet 7 of a set comes out the same when it
// is made alone from its code.
std::uint64_t sheetStreamSeed(std::uint64_t seed, int sheetNumber);

}  // namespace worksheets
