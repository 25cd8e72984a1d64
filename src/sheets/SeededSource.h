// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

#include "domain/RandomSource.h"

namespace sheets {

// A random source that ignores the timer: the same seed gives the same draws every time, so a
// printed sheet can be made again exactly (a teacher reprinting last week's sheet, the tests).
class SeededSource final : public problems::RandomSource {
  public:
    explicit SeededSource(std::uint64_t seed) : state_(seed) {}

    void reseedFromTimer() override {}
    float nextUnit() override;

  private:
    std::uint64_t state_;
};

}  // namespace sheets
