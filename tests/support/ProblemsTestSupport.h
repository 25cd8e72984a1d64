// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "domain/ProblemGenerator.h"
#include "domain/RandomSource.h"

// Scripted random sources, exact fractions and the problem distributions as this program
// promises them, shared by the tests of problem generation.
namespace domain::testkit {

// The largest float below 1: the largest r a source may yield.
inline constexpr float kLargestUnitBelowOne = 1.0f - 1.0f / 16'777'216.0f;

// An exact, always normalised fraction.
struct Fraction {
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;

    static Fraction of(std::int64_t numerator, std::int64_t denominator);
    Fraction operator+(const Fraction& other) const;
    Fraction operator*(const Fraction& other) const;
    bool operator==(const Fraction&) const = default;
    double toDouble() const { return static_cast<double>(numerator) / denominator; }
};
std::ostream& operator<<(std::ostream& out, const Fraction& fraction);

// A problem together with its answer; the operator as UTF-8 text.
struct ProblemWithAnswer {
    int left = 0;
    std::string operatorText;
    int right = 0;
    int answer = 0;

    auto operator<=>(const ProblemWithAnswer&) const = default;
};
std::ostream& operator<<(std::ostream& out, const ProblemWithAnswer& problem);

// The generator's current problem with the answer of its current slot.
ProblemWithAnswer problemInCurrentSlot(const ProblemGenerator& generator);

using Distribution = std::map<ProblemWithAnswer, Fraction>;

// A readable list of the first differences between two distributions; empty when they agree.
std::string describeDifferences(const Distribution& actual, const Distribution& expected);

// The r that draws `value` from low..high: the middle of value's share of [0, 1).
float unitThatDraws(int value, int low, int high);

// A source that sees the bounds the generator stored for the draw it is serving.
class BoundsAwareSource : public domain::RandomSource {
  public:
    void watch(const ProblemGenerator& generator) { generator_ = &generator; }
    void reseedFromTimer() override {}

  protected:
    int low() const { return generator_->drawLow(); }
    int high() const { return generator_->drawHigh(); }

  private:
    const ProblemGenerator* generator_ = nullptr;
};

// Once a source has run past what the test allows, the test has failed; values of its own from
// then on let a loop that waits for fresh problems come to an end.
class DrawOverrun {
  public:
    explicit DrawOverrun(const char* failure) : failure_(failure) {}
    float failAndContinue();

  private:
    const char* failure_;
    bool reported_ = false;
    std::mt19937 values_;
};

// Yields, draw after draw, the r that makes each scripted value come out, and records the
// bounds of every draw.
class ScriptedOutcomeSource final : public BoundsAwareSource {
  public:
    explicit ScriptedOutcomeSource(std::vector<int> outcomes) : outcomes_(std::move(outcomes)) {}
    float nextUnit() override;

    std::vector<std::pair<int, int>> boundsSeen;
    std::size_t remaining() const { return outcomes_.size() - position_; }

  private:
    std::vector<int> outcomes_;
    std::size_t position_ = 0;
    DrawOverrun overrun_{"the generator drew more often than scripted"};
};

// Yields the given r values in turn.
class ScriptedUnitSource final : public domain::RandomSource {
  public:
    explicit ScriptedUnitSource(std::vector<float> units) : units_(std::move(units)) {}
    void reseedFromTimer() override {}
    float nextUnit() override;

  private:
    std::vector<float> units_;
    std::size_t position_ = 0;
    DrawOverrun overrun_{"the generator drew more often than scripted"};
};

// A timer that never moves on: every draw falls within the same tick.
class FrozenClock final : public domain::ReseedClock {
  public:
    explicit FrozenClock(std::uint64_t reading) : reading_(reading) {}
    std::uint64_t nanosecondsOfDay() override { return reading_; }

  private:
    std::uint64_t reading_;
};

// A generator over a scripted source, with the source kept at hand for the test.
template <typename Source>
struct GeneratorWith {
    explicit GeneratorWith(std::unique_ptr<Source> owned)
        : source(owned.get()), generator(std::move(owned)) {
        if constexpr (std::is_base_of_v<BoundsAwareSource, Source>) source->watch(generator);
    }
    // The source watches this very generator: it must not move.
    GeneratorWith(const GeneratorWith&) = delete;
    GeneratorWith& operator=(const GeneratorWith&) = delete;

    Source* source;
    ProblemGenerator generator;
};

// The program's own mixing, made reproducible: a fixed starting state and a frozen timer.
std::unique_ptr<domain::RandomSource> reproducibleTimeReseededSource(std::uint64_t seed);

// Runs `run` once for every combination of draw outcomes and weighs the problem it leaves in
// slot 0 by the exact probability of that combination. Before each run the draw bounds are
// left stale, as a previous slot would leave them. `drawCounts` collects how many draws the
// runs made.
Distribution enumerateOutcomes(const std::function<void(ProblemGenerator&)>& run,
                               std::set<int>* drawCounts = nullptr);

// What the program promises for each kind: its problems and the probability of each.
Distribution statedKindDistribution(int kind);
// A pattern's kinds mixed with equal weights.
Distribution statedPatternDistribution(int patternNo);
// How many different problems each kind can produce.
int statedDistinctProblemCount(int kind);
// How many draws one problem of each kind costs.
int statedDrawCount(int kind);

}  // namespace domain::testkit
