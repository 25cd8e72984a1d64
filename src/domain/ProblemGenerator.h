// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "domain/Problem.h"
#include "domain/RandomSource.h"

namespace domain {

inline constexpr int kSlotCount = 10;

using AnswerKey = std::array<std::int16_t, kSlotCount>;

// The problem record and answers of a test, the uniform draw and the twelve generators. A
// generator fills the chosen slot: it writes the current problem, the slot's answer in the answer
// key and the bounds of its last draw.
class ProblemGenerator {
  public:
    // The program's own time-reseeded random source.
    ProblemGenerator();
    explicit ProblemGenerator(std::unique_ptr<RandomSource> source);

    // The problem made last.
    const Problem& currentProblem() const { return currentProblem_; }
    // The answers of the ten slots; a slot not filled yet in this test holds its last answer.
    const AnswerKey& correctAnswers() const { return correctAnswers_; }
    // The answer of the slot filled last.
    std::int16_t currentAnswer() const {
        return correctAnswers_[static_cast<std::size_t>(slotIndex_)];
    }

    // The slot 0..9 the next generator fills.
    void selectSlot(int slot) { slotIndex_ = static_cast<std::int16_t>(slot); }

    // The bounds of the last draw, which generateOfDrawnKind also draws the kind from.
    std::int16_t drawLow() const { return drawLow_; }
    std::int16_t drawHigh() const { return drawHigh_; }
    void setDrawBounds(std::int16_t low, std::int16_t high) {
        drawLow_ = low;
        drawHigh_ = high;
    }

    // A whole number from low to high, each equally likely; the bounds stay as the last draw's.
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

    // Draws a kind from the bounds of the last draw and runs its generator.
    void generateOfDrawnKind();

    // Fills the chosen slot with a problem of the pattern. A number that is not one of the 22
    // patterns leaves everything as it was.
    void slotStep(int patternNo);

  private:
    // The draw within the bounds already set.
    float drawWithinStoredBounds();
    // The 33-draw bucket table: one of eight values, bucket i weighted i except that buckets
    // 5 and 6 both weigh 5.
    float pickByBucketTable(const std::array<float, 8>& bucketValues);
    void runGeneratorOfKind(int kind);
    void setProblem(float left, const QString& operatorText, float right, float answer);

    std::unique_ptr<RandomSource> source_;
    Problem currentProblem_;
    AnswerKey correctAnswers_{};
    std::int16_t slotIndex_ = 0;
    std::int16_t drawLow_ = 0;
    std::int16_t drawHigh_ = 0;
};

}  // namespace domain
