// SPDX-License-Identifier: GPL-3.0-or-later

#include "MadeUpClass.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <algorithm>
#include <array>
#include <memory>

#include "domain/DistinctFill.h"
#include "domain/ProblemGenerator.h"
#include "domain/RandomSource.h"
#include "storage/AttemptLog.h"

namespace madeup {

namespace {

// The same draws every run, whatever the time: a made-up class is the same class each time.
class SeededDraws final : public domain::RandomSource {
  public:
    // The draws depend only on the seed, and reseeding from the timer does nothing, so the same
    // seed gives the same boards every run.
    explicit SeededDraws(std::uint64_t seed) : state_(seed) {}
    void reseedFromTimer() override {}
    float nextUnit() override { return domain::nextSplitMixUnit(state_); }

  private:
    std::uint64_t state_;
};

const std::array<const char*, 30> kNames = {
    "あおい", "はると", "ゆい", "そうた", "めい", "れん",   "ひな",   "ゆうと", "さくら", "いつき",
    "りこ",   "はるき", "ゆな", "そら",   "みお", "たくみ", "あかり", "けんた", "ことね", "だいち",
    "えま",   "りく",   "のあ", "しょう", "まな", "こうき", "ひまり", "かいと", "つむぎ", "あさひ"};

// What a second-grade class practises over a term.
const std::array<int, 8> kPatterns = {0, 2, 3, 8, 9, 10, 11, 105};
const std::array<int, 4> kLimits = {5, 10, 20, 30};

// A second seeded stream for the pupils' behaviour, apart from the generator's, so drawing answers
// and dates does not shift which problems the boards get.
class Chance {
  public:
    explicit Chance(std::uint64_t seed) : state_(seed) {}
    double unit() { return domain::nextSplitMixUnit(state_); }
    // Truncates unit() * count and clamps to count - 1, so a unit of 1.0 still gives an index in
    // range; below(6) with unit 0.5 gives 3. count must be at least 1.
    int below(int count) { return std::min(count - 1, int(unit() * count)); }

  private:
    std::uint64_t state_;
};

// A hard fact (a carry, a borrow, the larger tables) is missed more often.
double difficulty(const domain::Fact& fact) {
    // Judged by ones digits or table size: 7 + 5 carries (7 + 5 >= 10) and gives 0.18; 42 - 7
    // borrows (2 < 7) and gives 0.2.
    switch (fact.operation) {
        case domain::Operation::Plus:
            return (fact.left % 10 + fact.right % 10) >= 10 ? 0.18 : 0.04;
        case domain::Operation::Minus:
            return (fact.left % 10) < (fact.right % 10) ? 0.2 : 0.05;
        case domain::Operation::Times:
            return fact.left >= 6 && fact.right >= 6 ? 0.22 : 0.06;
        case domain::Operation::Divide:
            return fact.right >= 6 ? 0.2 : 0.07;
    }
    // Reached only for an operation value outside the four cases.
    return 0.1;
}

domain::Attempt oneAttempt(domain::ProblemGenerator& generator, Chance& chance, int pupil,
                           int patternNo, double progress) {
    domain::Attempt attempt;
    attempt.patternNo = patternNo;
    const domain::ShownBoard board = domain::fillDistinctProblems(generator, patternNo);
    // From 0.55 (pupil 0, first test) up to 1.12 (pupil 9, last test).
    const double skill = 0.55 + 0.03 * (pupil % 10) + 0.3 * progress;
    int right = 0;
    for (std::size_t i = 0; i < board.size(); ++i) {
        domain::ProblemAttempt& problem = attempt.problems[i];
        // A board entry with no fact is recorded as a default Fact. The correct answers are read
        // from the generator after the board is filled.
        problem.fact = domain::factOf(board[i]).value_or(domain::Fact{});
        problem.correctAnswer = generator.correctAnswers()[i];
        // A carry for pupil 0 at the start: 0.18 * 2.2 * (1.2 - 0.55) ≈ 0.257. The floor of 0.01
        // keeps a miss possible at the highest skill.
        const double missChance = std::max(0.01, difficulty(problem.fact) * 2.2 * (1.2 - skill));
        if (chance.unit() >= missChance) {
            problem.firstAnswer = problem.correctAnswer;
        } else if (chance.unit() < 0.15) {
            problem.firstAnswer.reset();  // left empty
        } else {
            problem.firstAnswer = problem.correctAnswer + (chance.unit() < 0.5 ? 10 : -1);
        }
        if (problem.right()) ++right;
    }
    // These assume a board of ten problems.
    attempt.score = right * 10;
    attempt.misses = 10 - right;
    attempt.secondsUsed = int(90 + 420 * (1.0 - progress) * (1.1 - skill) + chance.below(60));
    return attempt;
}

}  // namespace

std::vector<domain::Attempt> madeUpAttempts(const ClassShape& shape) {
    std::vector<domain::Attempt> attempts;
    attempts.reserve(std::size_t(shape.pupils) * std::size_t(shape.testsPerPupil));
    domain::ProblemGenerator generator(std::make_unique<SeededDraws>(shape.seed));
    // Every draw below comes from this one stream in a fixed order, so adding, removing or
    // reordering a draw changes all later tests of the class.
    Chance chance(shape.seed * 7919 + 1);
    const int secondsSpan = std::max(1, shape.days) * 24 * 3600;
    for (int pupil = 0; pupil < shape.pupils; ++pupil) {
        const QString login = QStringLiteral("pupil%1").arg(pupil + 1, 2, 10, QLatin1Char('0'));
        const QString name = QString::fromUtf8(kNames[std::size_t(pupil) % kNames.size()]);
        const int limit = kLimits[std::size_t(pupil) % kLimits.size()];
        for (int test = 0; test < shape.testsPerPupil; ++test) {
            // Runs 0 to 1 over a pupil's tests; with one test the max keeps the divisor at 1 and
            // progress at 0.
            const double progress = double(test) / std::max(1, shape.testsPerPupil - 1);
            // The class moves through the patterns over the term; some go back to older ones.
            const std::size_t stage = std::size_t(progress * (kPatterns.size() - 1) + 0.5);
            // A quarter of the tests step back one stage, or stay put; the clamp keeps index 0
            // from going below.
            const std::size_t back = chance.unit() < 0.25 ? std::size_t(chance.below(2)) : 0;
            const int patternNo = kPatterns[stage >= back ? stage - back : 0];
            domain::Attempt attempt = oneAttempt(generator, chance, pupil, patternNo, progress);
            // A day of lessons in the order the tests were taken, at school hours.
            const int at = int(progress * (secondsSpan - 24 * 3600));
            const int day = at / (24 * 3600);
            attempt.date = shape.firstDay.addDays(day);
            // Between 8:40 and just before 14:40.
            attempt.time = QTime(8, 40).addSecs(chance.below(6 * 3600));
            attempt.pupil = login;
            attempt.timeLimitMinutes = limit;
            if (attempt.score >= 80 && chance.unit() < 0.5) attempt.name = name;
            attempts.push_back(std::move(attempt));
        }
    }
    return attempts;
}

bool writeRecordFiles(const QString& dataFolder, const std::vector<domain::Attempt>& attempts) {
    QMap<QString, QByteArray> files;
    for (const domain::Attempt& attempt : attempts) {
        // Grouped by pupil login, so each file gets its header once, and its lines in the order of
        // the attempts.
        QByteArray& bytes = files[attempt.pupil];
        if (bytes.isEmpty()) bytes = storage::recordFileHeader();
        bytes += storage::attemptLine(attempt);
    }
    const QString folder = storage::recordsFolder(dataFolder);
    if (!QDir().mkpath(folder)) return false;
    const storage::AttemptLog log(dataFolder);
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        // The file name comes from AttemptLog so the reader finds it; a failure returns at once,
        // leaving files already written in place.
        QFile out(log.fileOf(file.key()));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(file.value()) != file.value().size() || !out.flush()) {
            return false;
        }
    }
    return true;
}

}  // namespace madeup
