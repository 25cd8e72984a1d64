// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "domain/Problem.h"
#include "domain/RandomSource.h"

namespace problems {

inline constexpr int kSlotCount = 10;

// The problem record and answers of a test, the uniform draw and the twelve generators.
// Everything the generators share is a public value, read by the fill of a board: a generator reads
// slotIndex and writes currentProblem, correctAnswers[slotIndex] and the bounds of its draws.
class ProblemGenerator {
  public:
    // The program's own time-reseeded random source.
    ProblemGenerator();
    explicit ProblemGenerator(std::unique_ptr<RandomSource> source);

    Problem currentProblem;
    std::array<std::int16_t, kSlotCount> correctAnswers{};
    std::int16_t slotIndex = 0;
    std::int16_t drawLow = 0;
    std::int16_t drawHigh = 0;

    // A whole number from low to high, each equally likely; the bounds stay in drawLow and
    // drawHigh.
    float draw(std::int16_t low, std::int16_t high);

    void addUpToNextTen();            // up to the next ten: 37 + 3
    void subtractFromWholeTen();      // a whole ten minus a one-digit number: 60 - 4
    void addOnesWithCarry();          // two-digit plus one-digit with a carry: 47 + 8
    void subtractOnesWithBorrow();    // two-digit minus one-digit with a borrow: 52 - 7
    void addTensAcrossHundred();      // whole tens across the hundred: 60 + 70
    void subtractTensBelowHundred();  // from the hundreds back below the hundred: 130 - 50
    void addHundreds();               // whole hundreds, at most 900: 300 + 500
    void subtractHundreds();          // whole hundred minus a smaller one: 700 - 300
    void addTwoDigitNumbers();        // two-digit plus two-digit: 47 + 38
    void subtractTwoDigitNumbers();   // two-digit minus a smaller two-digit: 73 - 28
    void multiplyInTimesTable();      // the times table: 7 x 8
    void divideExactly();             // division without remainder: 42 / 6

    // Draws a kind from drawLow..drawHigh and runs its generator.
    void generateOfDrawnKind();

    // Fills slot slotIndex with a problem of the pattern. A number that is not one of the 22
    // patterns leaves everything as it was.
    void slotStep(int patternNo);

  private:
    // The draw with the bounds already in drawLow and drawHigh.
    float drawWithinStoredBounds();
    // The 33-draw bucket table: one of eight values, bucket i weighted i except that buckets
    // 5 and 6 both weigh 5.
    float pickByBucketTable(const std::array<float, 8>& bucketValues);
    void runGeneratorOfKind(int kind);
    void setProblem(float left, const QString& operatorText, float right, float answer);

    std::unique_ptr<RandomSource> source_;
};

}  // namespace problems
