// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <memory>

namespace domain {

// SplitMix64: moves the state one step on and returns a uniform value r with 0 <= r < 1 from it.
// Fixed arithmetic, so a state means the same draws on every machine and build.
float nextSplitMixUnit(std::uint64_t& state);

// The timer that the random source is reseeded from.
class ReseedClock {
  public:
    virtual ~ReseedClock() = default;
    // The time of day in nanoseconds since midnight.
    virtual std::uint64_t nanosecondsOfDay() = 0;
};

// The system clock's time of day (UTC), at the clock's full resolution.
class SystemTimeOfDayClock final : public ReseedClock {
  public:
    std::uint64_t nanosecondsOfDay() override;
};

// Where the uniform draw takes its r from. Every draw reseeds from the timer first and then
// takes one value.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual void reseedFromTimer() = 0;
    // A uniform value r with 0 <= r < 1.
    virtual float nextUnit() = 0;
};

// The program's random source. Reseeding folds the timer reading into a well-mixed state instead
// of restarting from the reading alone, so draws that fall within one tick of the timer still
// differ from one another.
class TimeReseededSource final : public RandomSource {
  public:
    // The system time of day; the starting state comes from the operating system's entropy.
    TimeReseededSource();
    TimeReseededSource(std::unique_ptr<ReseedClock> clock, std::uint64_t initialState);

    void reseedFromTimer() override;
    float nextUnit() override;

  private:
    std::unique_ptr<ReseedClock> clock_;
    std::uint64_t state_;
};

}  // namespace domain
