// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "support/ProblemsTestSupport.h"

namespace domain::testkit {
namespace {

float drawWith(float r, int low, int high) {
    ProblemGenerator generator(std::make_unique<ScriptedUnitSource>(std::vector<float>{r}));
    return generator.draw(static_cast<std::int16_t>(low), static_cast<std::int16_t>(high));
}

// Every pair of bounds up to two digits, which covers every draw the generators make. The
// largest r never draws high + 1, although in float 1 x r + 9 (a draw from 9 to 9) and
// 4 x r + 6 round up to 10.
TEST(UniformDraw, EveryBoundPairReachesExactlyItsOwnValues) {
    for (int low = 0; low <= 99; ++low) {
        for (int high = low; high <= 99; ++high) {
            SCOPED_TRACE(::testing::Message() << "draw from " << low << " to " << high);
            EXPECT_EQ(drawWith(0.0f, low, high), low);
            EXPECT_EQ(drawWith(kLargestUnitBelowOne, low, high), high);
            for (int value = low; value <= high; ++value)
                ASSERT_EQ(drawWith(unitThatDraws(value, low, high), low, high), value);
        }
    }
}

// Exact arithmetic puts these r just below the next whole number, but the float sum rounds to
// it: the draw is float arithmetic, rounded after the product and again after the sum.
TEST(UniformDraw, IsComputedInFloatArithmetic) {
    EXPECT_EQ(drawWith(0.5f - 1.0f / 33'554'432.0f, 2, 9), 6);
    EXPECT_EQ(drawWith(0.25f - 1.0f / 67'108'864.0f, 2, 9), 4);
}

TEST(UniformDraw, KeepsItsBoundsInDrawLowAndDrawHigh) {
    ProblemGenerator generator(std::make_unique<ScriptedUnitSource>(std::vector<float>{0.5f}));
    generator.draw(11, 41);
    EXPECT_EQ(generator.drawLow(), 11);
    EXPECT_EQ(generator.drawHigh(), 41);
}

// Records the order in which the generator uses its source.
class EventLogSource final : public domain::RandomSource {
  public:
    explicit EventLogSource(std::string& log) : log_(log) {}
    void reseedFromTimer() override { log_ += 'S'; }
    float nextUnit() override {
        log_ += 'r';
        return 0.0f;
    }

  private:
    std::string& log_;
};

TEST(UniformDraw, ReseedsFromTheTimerBeforeEverySingleDraw) {
    std::string log;
    ProblemGenerator generator(std::make_unique<EventLogSource>(log));
    generator.addOnesWithCarry();  // three draws
    generator.setDrawBounds(0, 11);
    generator.generateOfDrawnKind();  // the kind, then kind 0's two draws
    EXPECT_EQ(log, "SrSrSrSrSrSr");
}

}  // namespace
}  // namespace domain::testkit
