// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProblemsTestSupport.h"

#include <gtest/gtest.h>

#include <numeric>
#include <sstream>

#include "domain/Patterns.h"

namespace domain::testkit {

namespace {

// The operator texts of the stated tables, in UTF-8 like problemInCurrentSlot's text, so keys from
// both distributions can meet.
const std::string kPlus = "＋";
const std::string kMinus = "－";
const std::string kTimes = "×";
const std::string kDivide = "÷";

// Enumerates draw outcomes like an odometer: each run replays the choices made so far, takes
// the first outcome of any draw beyond them, and records the width of every draw.
class EnumeratingSource final : public BoundsAwareSource {
  public:
    void startRun() {
        position_ = 0;
        widths_.clear();
    }

    // Replays the recorded choice at this position, or takes choice 0 for a draw no earlier run
    // reached, and records the width of the generator's current bounds; e.g. bounds 10..99 give
    // width 90, and choice 4 draws 14.
    float nextUnit() override {
        const int width = high() - low() + 1;
        if (position_ == choices_.size()) choices_.push_back(0);
        widths_.push_back(width);
        return unitThatDraws(low() + choices_[position_++], low(), high());
    }

    // Each draw was uniform over its width, so the run's probability is the product of 1/width;
    // two draws of width 9 give 1/81.
    Fraction runProbability() const {
        Fraction probability = Fraction::of(1, 1);
        for (const int width : widths_) probability = probability * Fraction::of(1, width);
        return probability;
    }

    int drawsInRun() const { return static_cast<int>(position_); }

    // Moves on to the next combination; false when every combination has been run.
    bool advance() {
        // Drops choices beyond the draws this run made, so digits left over from a longer run do
        // not linger; widths_ then holds one width per remaining choice.
        choices_.resize(position_);
        // Raises the last choice if it is below its width; otherwise drops it and carries into the
        // one before. Once every choice is dropped, every combination has been run.
        while (!choices_.empty()) {
            const std::size_t last = choices_.size() - 1;
            if (choices_[last] + 1 < widths_[last]) {
                ++choices_[last];
                return true;
            }
            choices_.pop_back();
        }
        return false;
    }

  private:
    std::vector<int> choices_;
    std::vector<int> widths_;
    std::size_t position_ = 0;
};

// A problem already present gains the probability, so problems reached by several runs or kinds
// accumulate.
void addTo(Distribution& distribution, const ProblemWithAnswer& problem, Fraction probability) {
    const auto [place, inserted] = distribution.try_emplace(problem, probability);
    if (!inserted) place->second = place->second + probability;
}

// Tens 1..9 and ones 1..9 give 81 problems at 1/81 each; e.g. 34 + 6 = 40.
Distribution kind0() {
    Distribution d;
    for (int t = 1; t <= 9; ++t)
        for (int u = 1; u <= 9; ++u)
            addTo(d, {10 * t + u, kPlus, 10 - u, 10 * (t + 1)}, Fraction::of(1, 81));
    return d;
}

Distribution kind1() {
    Distribution d;
    for (int left = 20; left <= 100; left += 10)
        for (int right = 1; right <= 9; ++right)
            addTo(d, {left, kMinus, right, left - right}, Fraction::of(1, 81));
    return d;
}

// Kinds 4, 5 and 7: the probability of each problem whose left operand is the value of bucket
// 1..8: 1/33 for buckets 1 to 5, then 5/198, 2/77 and 7/264.
Fraction bucketTableShare(int bucket) {
    // Bucket b serves a left operand with exactly b problems, so that left operand totals b times
    // its share: 1/33 to 5/33 for buckets 1..5, then 5/33, 6/33 and 7/33. The eight totals sum to
    // 1.
    static const std::array<Fraction, 8> kShares = {
        Fraction::of(1, 33), Fraction::of(1, 33),  Fraction::of(1, 33), Fraction::of(1, 33),
        Fraction::of(1, 33), Fraction::of(5, 198), Fraction::of(2, 77), Fraction::of(7, 264)};
    return kShares[static_cast<std::size_t>(bucket - 1)];
}

Distribution kind2() {
    // Per problem by ones digit: 2..6 1/264, 7 5/1584, 8 1/308, 9 7/2112.
    const std::map<int, Fraction> byOnesDigit = {
        {2, Fraction::of(1, 264)}, {3, Fraction::of(1, 264)}, {4, Fraction::of(1, 264)},
        {5, Fraction::of(1, 264)}, {6, Fraction::of(1, 264)}, {7, Fraction::of(5, 1584)},
        {8, Fraction::of(1, 308)}, {9, Fraction::of(7, 2112)}};
    Distribution d;
    // Ones digit u has u - 1 right operands (11 - u .. 9) that carry, over tens 1..8; e.g. 45
    // takes 6..9. Per digit the totals are 120, 40, 48 and 56 out of 264 for digits 2..6, 7, 8 and
    // 9, summing to 1.
    for (const auto& [u, probability] : byOnesDigit)
        for (int t = 1; t <= 8; ++t)
            for (int right = 11 - u; right <= 9; ++right)
                addTo(d, {10 * t + u, kPlus, right, 10 * t + u + right}, probability);
    return d;
}

Distribution kind3() {
    // Per problem by ones digit: 8..4 1/264, 3 5/1584, 2 1/308, 1 7/2112.
    const std::map<int, Fraction> byOnesDigit = {
        {8, Fraction::of(1, 264)}, {7, Fraction::of(1, 264)}, {6, Fraction::of(1, 264)},
        {5, Fraction::of(1, 264)}, {4, Fraction::of(1, 264)}, {3, Fraction::of(5, 1584)},
        {2, Fraction::of(1, 308)}, {1, Fraction::of(7, 2112)}};
    Distribution d;
    // Mirrors kind 2: ones digit u borrows with right operands u + 1 .. 9, over tens 2..9; e.g. 23
    // - 4 .. 23 - 9.
    for (const auto& [u, probability] : byOnesDigit)
        for (int t = 2; t <= 9; ++t)
            for (int right = u + 1; right <= 9; ++right)
                addTo(d, {10 * t + u, kMinus, right, 10 * t + u - right}, probability);
    return d;
}

Distribution kind4() {
    // 20..60 1/33, 70 5/198, 80 2/77, 90 7/264.
    Distribution d;
    // Left 10·tens pairs with right 10·r from 11 - tens up, so the sum is at least 110. Left 20
    // gives only 20 + 90; left 90 gives 90 + 20 .. 90 + 90.
    for (int tens = 2; tens <= 9; ++tens)
        for (int r = 11 - tens; r <= 9; ++r)
            addTo(d, {10 * tens, kPlus, 10 * r, 10 * (tens + r)}, bucketTableShare(tens - 1));
    return d;
}

Distribution kind5() {
    // 180..140 1/33, 130 5/198, 120 2/77, 110 7/264.
    Distribution d;
    // Counts down, so left 180 uses bucket 1 (only 180 - 90) and left 110 uses bucket 8 (110 - 20
    // .. 110 - 90).
    for (int tens = 18; tens >= 11; --tens)
        for (int r = tens - 9; r <= 9; ++r)
            addTo(d, {10 * tens, kMinus, 10 * r, 10 * (tens - r)}, bucketTableShare(19 - tens));
    return d;
}

Distribution kind6() {
    // 800 + 100 1/20; 700 3/80 each; 600 1/30; 500 1/32; 400, 300, 200, 100 1/40.
    const std::map<int, Fraction> byLeftHundreds = {
        {8, Fraction::of(1, 20)}, {7, Fraction::of(3, 80)}, {6, Fraction::of(1, 30)},
        {5, Fraction::of(1, 32)}, {4, Fraction::of(1, 40)}, {3, Fraction::of(1, 40)},
        {2, Fraction::of(1, 40)}, {1, Fraction::of(1, 40)}};
    Distribution d;
    // Left h hundreds takes 9 - h right hundreds, so the sum stays at most 900. Per-left totals
    // are 2, 3, 4, 5, 5, 6, 7 and 8 fortieths for h = 8 down to 1, summing to 1.
    for (const auto& [h, probability] : byLeftHundreds)
        for (int r = 1; r <= 9 - h; ++r)
            addTo(d, {100 * h, kPlus, 100 * r, 100 * (h + r)}, probability);
    return d;
}

Distribution kind7() {
    // 200..600 1/33, 700 5/198, 800 2/77, 900 7/264.
    Distribution d;
    // Right runs over 1..h - 1 hundreds, giving h - 1 problems for bucket h - 1; e.g. 200 - 100
    // stands alone at 1/33.
    for (int h = 2; h <= 9; ++h)
        for (int r = 1; r <= h - 1; ++r)
            addTo(d, {100 * h, kMinus, 100 * r, 100 * (h - r)}, bucketTableShare(h - 1));
    return d;
}

Distribution kind8() {
    Distribution d;
    for (int left = 10; left <= 99; ++left)
        for (int right = 10; right <= 99; ++right)
            addTo(d, {left, kPlus, right, left + right}, Fraction::of(1, 8100));
    return d;
}

Distribution kind9() {
    Distribution d;
    for (int left = 20; left <= 99; ++left)
        for (int right = 10; right < left; ++right)
            addTo(d, {left, kMinus, right, left - right}, Fraction::of(1, 80 * (left - 10)));
    return d;
}

Distribution kind10() {
    Distribution d;
    for (int left = 2; left <= 9; ++left)
        for (int right = 1; right <= 9; ++right)
            addTo(d, {left, kTimes, right, left * right}, Fraction::of(1, 72));
    return d;
}

Distribution kind11() {
    Distribution d;
    for (int quotient = 2; quotient <= 9; ++quotient)
        for (int divisor = 2; divisor <= 9; ++divisor)
            addTo(d, {quotient * divisor, kDivide, divisor, quotient}, Fraction::of(1, 64));
    return d;
}

}  // namespace

// Dividing by the gcd keeps fractions in lowest terms, which the defaulted == and
// describeDifferences need in order to compare values member by member.
Fraction Fraction::of(std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t divisor = std::gcd(numerator, denominator);
    return {numerator / divisor, denominator / divisor};
}

Fraction Fraction::operator+(const Fraction& other) const {
    // Adds over the lowest common denominator; e.g. 1/264 + 1/308 becomes 7/1848 + 6/1848 =
    // 13/1848.
    const std::int64_t common = std::lcm(denominator, other.denominator);
    return of(numerator * (common / denominator) + other.numerator * (common / other.denominator),
              common);
}

Fraction Fraction::operator*(const Fraction& other) const {
    return of(numerator * other.numerator, denominator * other.denominator);
}

std::ostream& operator<<(std::ostream& out, const Fraction& fraction) {
    return out << fraction.numerator << '/' << fraction.denominator;
}

std::ostream& operator<<(std::ostream& out, const ProblemWithAnswer& problem) {
    return out << problem.left << ' ' << problem.operatorText << ' ' << problem.right << " = "
               << problem.answer;
}

// The operands are cast to int and the operator turned into UTF-8, the form of the stated tables'
// keys.
ProblemWithAnswer problemInCurrentSlot(const ProblemGenerator& generator) {
    const Problem& problem = generator.currentProblem();
    return {static_cast<int>(problem.leftOperand), problem.operatorText.toStdString(),
            static_cast<int>(problem.rightOperand), generator.currentAnswer()};
}

std::string describeDifferences(const Distribution& actual, const Distribution& expected) {
    std::ostringstream out;
    int shown = 0;
    // Every difference is counted, but only the first ten are printed; the count drives the
    // closing line.
    const auto note = [&](const ProblemWithAnswer& problem, const std::string& what) {
        if (shown++ < 10) out << problem << ": " << what << '\n';
    };
    // First lists problems produced but not expected, or produced with another probability, then
    // expected problems never produced.
    for (const auto& [problem, probability] : actual) {
        const auto match = expected.find(problem);
        if (match == expected.end()) {
            std::ostringstream what;
            what << "produced with " << probability << " but never expected";
            note(problem, what.str());
        } else if (!(match->second == probability)) {
            std::ostringstream what;
            what << "probability " << probability << ", expected " << match->second;
            note(problem, what.str());
        }
    }
    for (const auto& [problem, probability] : expected) {
        if (!actual.contains(problem)) {
            std::ostringstream what;
            what << "expected with " << probability << " but never produced";
            note(problem, what.str());
        }
    }
    // e.g. 13 differences print ten lines, then "... 3 more".
    if (shown > 10) out << "... " << shown - 10 << " more\n";
    return out.str();
}

float unitThatDraws(int value, int low, int high) {
    const float width = static_cast<float>(high - low + 1);
    // Aiming at the middle of value's share keeps the r away from both of its edges; value 3 in
    // 0..11 gives 3.5 / 12 ≈ 0.292.
    return (static_cast<float>(value - low) + 0.5f) / width;
}

float DrawOverrun::failAndContinue() {
    // The failure is reported only once. Later values come from a default-seeded mt19937, its top
    // 24 bits over 2^24, so they lie in [0, kLargestUnitBelowOne] and repeat from run to run.
    if (!reported_) ADD_FAILURE() << failure_;
    reported_ = true;
    return static_cast<float>(values_() >> 8) / 16'777'216.0f;
}

float ScriptedOutcomeSource::nextUnit() {
    // The bounds are recorded before the script is checked, so a draw past the script shows up in
    // boundsSeen too.
    boundsSeen.emplace_back(low(), high());
    if (position_ == outcomes_.size()) return overrun_.failAndContinue();
    return unitThatDraws(outcomes_[position_++], low(), high());
}

float ScriptedUnitSource::nextUnit() {
    if (position_ == units_.size()) return overrun_.failAndContinue();
    return units_[position_++];
}

std::unique_ptr<domain::RandomSource> reproducibleTimeReseededSource(std::uint64_t seed) {
    return std::make_unique<TimeReseededSource>(std::make_unique<FrozenClock>(43'200'000'000'000),
                                                seed);
}

Distribution enumerateOutcomes(const std::function<void(ProblemGenerator&)>& run,
                               std::set<int>* drawCounts) {
    // The generator owns the source; enumerating.source keeps a pointer to it for starting runs
    // and advancing.
    GeneratorWith<EnumeratingSource> enumerating(std::make_unique<EnumeratingSource>());
    ProblemGenerator& generator = enumerating.generator;
    Distribution distribution;
    // A do-while, so the all-zero combination runs before advance is first asked.
    do {
        enumerating.source->startRun();
        generator.selectSlot(0);
        generator.setDrawBounds(0, 11);
        run(generator);
        addTo(distribution, problemInCurrentSlot(generator), enumerating.source->runProbability());
        if (drawCounts != nullptr) drawCounts->insert(enumerating.source->drawsInRun());
    } while (enumerating.source->advance());
    return distribution;
}

Distribution statedKindDistribution(int kind) {
    using Maker = Distribution (*)();
    static constexpr std::array<Maker, kKindCount> kMakers = {
        kind0, kind1, kind2, kind3, kind4, kind5, kind6, kind7, kind8, kind9, kind10, kind11};
    return kMakers[static_cast<std::size_t>(kind)]();
}

Distribution statedPatternDistribution(int patternNo) {
    const KindRange range = *kindRangeOfPattern(patternNo);
    // Each kind gets an equal share; e.g. kinds 4..7 weight every problem by 1/4, and a problem
    // that two kinds share sums both parts.
    const Fraction kindShare = Fraction::of(1, range.lastKind - range.firstKind + 1);
    Distribution mixed;
    for (int kind = range.firstKind; kind <= range.lastKind; ++kind)
        for (const auto& [problem, probability] : statedKindDistribution(kind))
            addTo(mixed, problem, probability * kindShare);
    return mixed;
}

int statedDistinctProblemCount(int kind) {
    // Kind 2 counts 8·(1 + … + 8) = 288 and kind 9 counts 10 + … + 89 = 3960, matching the tables
    // above.
    static constexpr std::array<int, kKindCount> kCounts = {81, 81, 288,  288,  36, 36,
                                                            36, 36, 8100, 3960, 72, 64};
    return kCounts[static_cast<std::size_t>(kind)];
}

int statedDrawCount(int kind) {
    // Kinds 2 and 3 draw the tens, the ones digit through the bucket table, and the right operand.
    return kind == 2 || kind == 3 ? 3 : 2;
}

}  // namespace domain::testkit
