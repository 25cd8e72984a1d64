// SPDX-License-Identifier: GPL-3.0-or-later

#include "domain/ProblemGenerator.h"

#include <algorithm>
#include <cmath>

#include "domain/Patterns.h"

namespace domain {

namespace {

// Float values computed from whole operands (a bound such as 11 - u, an answer) become 16-bit
// integers by rounding to nearest, ties to even, as lrint does in the default rounding mode.
std::int16_t toInt16(float value) { return static_cast<std::int16_t>(std::lrint(value)); }

// The largest d of each bucket of the 33-draw table.
constexpr std::array<int, 8> kBucketTableTops = {1, 3, 6, 10, 15, 20, 26, 33};

// Kind 6's own table: d runs from 2 to 41; the largest d of each left operand.
constexpr std::array<int, 8> kFortyTableTops = {3, 6, 10, 15, 20, 26, 33, 41};
constexpr std::array<float, 8> kFortyTableLeftOperands = {800, 700, 600, 500, 400, 300, 200, 100};

std::size_t bucketOf(float d, const std::array<int, 8>& tops) {
    const auto top = std::lower_bound(tops.begin(), tops.end(), static_cast<int>(d));
    return static_cast<std::size_t>(top - tops.begin());
}

}  // namespace

ProblemGenerator::ProblemGenerator() : ProblemGenerator(std::make_unique<TimeReseededSource>()) {}

ProblemGenerator::ProblemGenerator(std::unique_ptr<RandomSource> source)
    : source_(std::move(source)) {}

float ProblemGenerator::draw(std::int16_t low, std::int16_t high) {
    drawLow_ = low;
    drawHigh_ = high;
    return drawWithinStoredBounds();
}

float ProblemGenerator::drawWithinStoredBounds() {
    source_->reseedFromTimer();
    const float r = source_->nextUnit();
    // 32-bit float arithmetic, each operation rounded to float (this file is compiled without
    // contraction into fused multiply-adds).
    const float width = static_cast<float>(drawHigh_ - drawLow_ + 1);
    const float scaled = width * r;
    const float drawn = std::floor(scaled + static_cast<float>(drawLow_));
    // Rounding the float sum can carry an r within a few float steps of 1 up to drawHigh_ + 1
    // (a draw from 9 to 9 does so with the largest r below 1); the drawn value never leaves its
    // bounds, so such an r draws drawHigh_.
    return std::min(drawn, static_cast<float>(drawHigh_));
}

float ProblemGenerator::pickByBucketTable(const std::array<float, 8>& bucketValues) {
    const float d = draw(1, 33);
    return bucketValues[bucketOf(d, kBucketTableTops)];
}

void ProblemGenerator::setProblem(float left, const QString& operatorText, float right,
                                  float answer) {
    currentProblem_.leftOperand = left;
    currentProblem_.rightOperand = right;
    currentProblem_.operatorText = operatorText;
    correctAnswers_[static_cast<std::size_t>(slotIndex_)] = toInt16(answer);
}

void ProblemGenerator::addUpToNextTen() {
    const float t = draw(1, 9);
    const float u = draw(1, 9);
    const float left = 10 * t + u;
    const float right = 10 - u;
    setProblem(left, kPlusText, right, left + right);
}

void ProblemGenerator::subtractFromWholeTen() {
    const float left = 10 * draw(2, 10);
    const float right = draw(1, 9);
    setProblem(left, kMinusText, right, left - right);
}

void ProblemGenerator::addOnesWithCarry() {
    const float t = draw(1, 8);
    const float u = pickByBucketTable({2, 3, 4, 5, 6, 7, 8, 9});
    const float left = 10 * t + u;
    // From 11 - u up, so that the ones place always carries.
    const float right = draw(toInt16(11 - u), 9);
    setProblem(left, kPlusText, right, left + right);
}

void ProblemGenerator::subtractOnesWithBorrow() {
    const float t = draw(2, 9);
    const float u = pickByBucketTable({8, 7, 6, 5, 4, 3, 2, 1});
    const float left = 10 * t + u;
    // Larger than u, so that the ones place always borrows.
    const float right = draw(toInt16(u + 1), 9);
    setProblem(left, kMinusText, right, left - right);
}

void ProblemGenerator::addTensAcrossHundred() {
    const float left = pickByBucketTable({20, 30, 40, 50, 60, 70, 80, 90});
    // The tens digits add up to at least 11: the sum passes the hundred.
    const float right = 10 * draw(toInt16(11 - left / 10), 9);
    setProblem(left, kPlusText, right, left + right);
}

void ProblemGenerator::subtractTensBelowHundred() {
    const float left = pickByBucketTable({180, 170, 160, 150, 140, 130, 120, 110});
    // The right tens digit exceeds the left's: the result falls below the hundred.
    const float right = 10 * draw(toInt16(left / 10 - 9), 9);
    setProblem(left, kMinusText, right, left - right);
}

void ProblemGenerator::addHundreds() {
    const float d = draw(2, 41);
    const float left = kFortyTableLeftOperands[bucketOf(d, kFortyTableTops)];
    // The hundreds digits add up to at most 9.
    const float right = 100 * draw(1, toInt16(9 - left / 100));
    setProblem(left, kPlusText, right, left + right);
}

void ProblemGenerator::subtractHundreds() {
    const float left = pickByBucketTable({200, 300, 400, 500, 600, 700, 800, 900});
    const float right = 100 * draw(1, toInt16(left / 100 - 1));
    setProblem(left, kMinusText, right, left - right);
}

void ProblemGenerator::addTwoDigitNumbers() {
    const float left = draw(10, 99);
    const float right = draw(10, 99);
    setProblem(left, kPlusText, right, left + right);
}

void ProblemGenerator::subtractTwoDigitNumbers() {
    const float left = draw(20, 99);
    const float right = draw(10, toInt16(left - 1));
    setProblem(left, kMinusText, right, left - right);
}

void ProblemGenerator::multiplyInTimesTable() {
    const float left = draw(2, 9);
    const float right = draw(1, 9);
    setProblem(left, kTimesText, right, left * right);
}

void ProblemGenerator::divideExactly() {
    const float quotient = draw(2, 9);
    const float divisor = draw(2, 9);
    // The answer is the drawn quotient itself; the division always comes out even.
    setProblem(quotient * divisor, kDivideText, divisor, quotient);
}

void ProblemGenerator::runGeneratorOfKind(int kind) {
    using Generator = void (ProblemGenerator::*)();
    static constexpr std::array<Generator, kKindCount> kGenerators = {
        &ProblemGenerator::addUpToNextTen,       &ProblemGenerator::subtractFromWholeTen,
        &ProblemGenerator::addOnesWithCarry,     &ProblemGenerator::subtractOnesWithBorrow,
        &ProblemGenerator::addTensAcrossHundred, &ProblemGenerator::subtractTensBelowHundred,
        &ProblemGenerator::addHundreds,          &ProblemGenerator::subtractHundreds,
        &ProblemGenerator::addTwoDigitNumbers,   &ProblemGenerator::subtractTwoDigitNumbers,
        &ProblemGenerator::multiplyInTimesTable, &ProblemGenerator::divideExactly,
    };
    (this->*kGenerators[static_cast<std::size_t>(kind)])();
}

void ProblemGenerator::generateOfDrawnKind() {
    // The bounds are the caller's: they already hold the range of kinds.
    runGeneratorOfKind(toInt16(drawWithinStoredBounds()));
}

void ProblemGenerator::slotStep(int patternNo) {
    if (isSingleKindPattern(patternNo)) {
        runGeneratorOfKind(patternNo);
    } else if (isMixPattern(patternNo)) {
        // Set anew for every slot: the previous slot's generator has overwritten the bounds.
        const KindRange range = *kindRangeOfPattern(patternNo);
        drawLow_ = static_cast<std::int16_t>(range.firstKind);
        drawHigh_ = static_cast<std::int16_t>(range.lastKind);
        generateOfDrawnKind();
    }
}

}  // namespace domain
