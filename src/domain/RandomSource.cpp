// SPDX-License-Identifier: GPL-3.0-or-later

#include "domain/RandomSource.h"

#include <chrono>
#include <random>

namespace domain {

namespace {

constexpr std::uint64_t kNanosecondsPerDay = 86'400'000'000'000ULL;

// SplitMix64's step and finaliser: every input bit affects every output bit.
constexpr std::uint64_t kGoldenGamma = 0x9E3779B97F4A7C15ULL;

constexpr std::uint64_t mix64(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// A float has 24 significant bits, so k / 2^24 for k < 2^24 is exact and below 1; the largest
// value is the largest float below 1.
float unitFromTopBits(std::uint64_t bits) {
    constexpr float kTwoToMinus24 = 1.0f / 16'777'216.0f;
    return static_cast<float>(bits >> 40) * kTwoToMinus24;
}

std::uint64_t entropySeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

std::uint64_t SystemTimeOfDayClock::nanosecondsOfDay() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch);
    return static_cast<std::uint64_t>(nanoseconds.count()) % kNanosecondsPerDay;
}

TimeReseededSource::TimeReseededSource()
    : TimeReseededSource(std::make_unique<SystemTimeOfDayClock>(), entropySeed()) {}

TimeReseededSource::TimeReseededSource(std::unique_ptr<ReseedClock> clock,
                                       std::uint64_t initialState)
    : clock_(std::move(clock)), state_(initialState) {}

void TimeReseededSource::reseedFromTimer() {
    // The reading perturbs the state rather than replacing it: the same reading twice in a row
    // still leads to different states, because the draw in between has moved the state on.
    state_ = mix64(state_ ^ mix64(clock_->nanosecondsOfDay() + kGoldenGamma));
}

float nextSplitMixUnit(std::uint64_t& state) {
    state += kGoldenGamma;
    return unitFromTopBits(mix64(state));
}

float TimeReseededSource::nextUnit() { return nextSplitMixUnit(state_); }

}  // namespace domain
