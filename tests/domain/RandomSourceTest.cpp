// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <set>

#include "support/ProblemsTestSupport.h"

namespace domain::testkit {
namespace {

constexpr int kBurst = 100'000;

struct BurstSummary {
    int repeatsOfThePreviousDraw = 0;
    std::size_t distinctValues = 0;
    float smallest = 1.0f;
    float largest = 0.0f;
};

// Draws as the uniform draw does: reseed, then take one value, again and again.
BurstSummary drawBurst(domain::RandomSource& source) {
    BurstSummary summary;
    std::set<float> seen;
    float previous = -1.0f;
    for (int i = 0; i < kBurst; ++i) {
        source.reseedFromTimer();
        const float r = source.nextUnit();
        if (r == previous) ++summary.repeatsOfThePreviousDraw;
        previous = r;
        seen.insert(r);
        summary.smallest = std::min(summary.smallest, r);
        summary.largest = std::max(summary.largest, r);
    }
    summary.distinctValues = seen.size();
    return summary;
}

// A source restarted from the timer alone repeats its last value until the timer moves on. With
// 2^24 possible values, 100000 independent draws repeat their predecessor about 0.006 times and
// hold about 99700 distinct values; the thresholds are far from both.
void expectNoLockStep(const BurstSummary& summary) {
    EXPECT_LE(summary.repeatsOfThePreviousDraw, 3);
    EXPECT_GE(summary.distinctValues, 99'000u);
    EXPECT_GE(summary.smallest, 0.0f);
    EXPECT_LT(summary.largest, 1.0f);
}

TEST(TimeReseededSource, DrawsWithinOneTickDoNotRepeatEachOther) {
    TimeReseededSource source(std::make_unique<FrozenClock>(1'000'000), 12345);
    expectNoLockStep(drawBurst(source));
}

TEST(TimeReseededSource, BurstOnTheRealTimerDoesNotRepeatInLockStep) {
    TimeReseededSource source;
    expectNoLockStep(drawBurst(source));
}

// From one and the same state, different timer readings lead to different draws: the reading
// really is folded in.
TEST(TimeReseededSource, TheTimerReadingPerturbsTheState) {
    std::set<float> firstDraws;
    for (std::uint64_t reading = 0; reading < 1000; ++reading) {
        TimeReseededSource source(std::make_unique<FrozenClock>(reading), 42);
        source.reseedFromTimer();
        firstDraws.insert(source.nextUnit());
    }
    EXPECT_GE(firstDraws.size(), 990u);
}

}  // namespace
}  // namespace domain::testkit
