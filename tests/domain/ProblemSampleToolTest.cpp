// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

#include "domain/Patterns.h"
#include "support/ProblemsTestSupport.h"

namespace domain::testkit {
namespace {

// What one run of the tool leaves: its exit code and its whole standard output and error, decoded
// as UTF-8.
struct ToolRun {
    int exitCode = -1;
    QString standardOutput;
    QString standardError;
};

// Starts the tool built at PROBLEM_SAMPLE_PATH and waits up to 60 seconds. A timeout or a crash is
// recorded as a failure, but the code and whatever output was read are still returned, so the
// caller's checks also run.
ToolRun runProblemSample(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral(PROBLEM_SAMPLE_PATH), arguments);
    EXPECT_TRUE(tool.waitForFinished(60'000)) << "problem-sample did not finish";
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
            QString::fromUtf8(tool.readAllStandardError())};
}

QStringList outputLines(const ToolRun& run) {
    // The output must end with a newline. Splitting with SkipEmptyParts then drops the empty piece
    // after it, so the list holds just the printed lines.
    EXPECT_TRUE(run.standardOutput.endsWith(u'\n'));
    return run.standardOutput.split(u'\n', Qt::SkipEmptyParts);
}

TEST(ProblemSampleTool, PrintsOneProblemPerLineWithTheBoardsOperators) {
    // Pattern 110 draws from kinds 0 to 11. Two thousand lines are enough for the check below to
    // require all four operators.
    const ToolRun run = runProblemSample({"110", "2000"});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.standardError.isEmpty());
    const QStringList lines = outputLines(run);
    ASSERT_EQ(lines.size(), 2000);
    // Plain digits without leading zeros; the full-width plus and minus, times and divide.
    const QRegularExpression format(
        QStringLiteral("^[1-9][0-9]* (\uFF0B|\uFF0D|\u00D7|\u00F7) [1-9][0-9]* = [1-9][0-9]*$"));
    QSet<QString> operatorsSeen;
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = format.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        operatorsSeen.insert(match.captured(1));
    }
    // All four operators must have appeared. If the mix never produced one of them, this count
    // would stay below four.
    EXPECT_EQ(operatorsSeen.size(), 4);
}

// One refused call: a label for the test name, the arguments, and a fragment the error line must
// contain, mostly the offending argument in quotes.
struct BadArguments {
    const char* name;
    QStringList arguments;
    const char* mentioned;

    // Prints the arguments joined by spaces and quoted, so a failing case shows its command line
    // rather than the struct's bytes.
    friend void PrintTo(const BadArguments& bad, std::ostream* out) {
        *out << '"' << bad.arguments.join(' ').toStdString() << '"';
    }
};

class ProblemSampleToolErrors : public ::testing::TestWithParam<BadArguments> {};

// Each bad call must leave standard output empty and exit with status 2. Standard error must hold
// exactly one newline-ended line that starts with the tool's name and contains the expected
// fragment.
TEST_P(ProblemSampleToolErrors, GiveOneLineOnStandardErrorAndStatus2) {
    const BadArguments& bad = GetParam();
    const ToolRun run = runProblemSample(bad.arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.standardOutput.isEmpty());
    EXPECT_TRUE(run.standardError.startsWith(QStringLiteral("problem-sample: ")));
    EXPECT_TRUE(run.standardError.endsWith(u'\n'));
    EXPECT_EQ(run.standardError.count(u'\n'), 1) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains(QString::fromUtf8(bad.mentioned)))
        << run.standardError.toStdString();
}

// The cases cover wrong argument counts, pattern numbers outside the two runs or not plain
// decimal, and counts that are zero, signed, partly numeric, empty or too large. 4294967299 is
// 2^32 + 3, so a parser that wrapped to 32 bits would read it as pattern 3.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ProblemSampleToolErrors,
    ::testing::Values(
        BadArguments{"None", {}, "usage"}, BadArguments{"CountMissing", {"3"}, "usage"},
        BadArguments{"OneTooMany", {"3", "10", "4"}, "usage"},
        BadArguments{"PatternBetweenRanges", {"12", "10"}, "\"12\""},
        BadArguments{"PatternAfterMixes", {"111", "10"}, "\"111\""},
        BadArguments{"PatternNegative", {"-1", "10"}, "\"-1\""},
        BadArguments{"PatternWrappingToAPattern", {"4294967299", "10"}, "\"4294967299\""},
        BadArguments{"PatternNotANumber", {"kind3", "10"}, "\"kind3\""},
        BadArguments{"PatternWithBlank", {" 3", "10"}, "\" 3\""},
        BadArguments{"CountZero", {"3", "0"}, "\"0\""},
        BadArguments{"CountNegative", {"3", "-5"}, "\"-5\""},
        BadArguments{"CountWithSign", {"3", "+5"}, "\"+5\""},
        BadArguments{"CountNotANumber", {"3", "ten"}, "\"ten\""},
        BadArguments{"CountWithTrailingText", {"3", "10x"}, "\"10x\""},
        BadArguments{"CountTooLarge", {"3", "99999999999999999999"}, "\"99999999999999999999\""},
        BadArguments{"CountEmpty", {"3", ""}, "\"\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Splits "left op right = answer" at the spaces into five parts and skips the "=" in part 3. Any
// other shape returns a value-initialized problem.
ProblemWithAnswer parseLine(const QString& line) {
    const QStringList parts = line.split(u' ');
    if (parts.size() != 5) return {};
    return {parts[0].toInt(), parts[1].toStdString(), parts[2].toInt(), parts[4].toInt()};
}

// Cells with too few expected samples for the chi-square test are pooled with the other problems
// of the same operator and left operand, and whatever is still too thin in one last cell.
std::map<ProblemWithAnswer, int> cellsOf(const Distribution& stated, int sampleCount) {
    // Five expected counts per cell is the usual minimum for the chi-square approximation to hold.
    constexpr double kFewestExpected = 5.0;
    // Expected count of each group of one operator and one left operand. It is summed over the
    // whole group before any cell is assigned, so the choice below sees the group's total.
    std::map<std::pair<std::string, int>, double> groupExpectation;
    for (const auto& [problem, probability] : stated)
        groupExpectation[{problem.operatorText, problem.left}] +=
            probability.toDouble() * sampleCount;
    std::map<ProblemWithAnswer, int> cellOf;
    int nextCell = 0;
    std::map<std::pair<std::string, int>, int> groupCell;
    // Problems too thin even as a group all share this one cell.
    const int restCell = -1;
    for (const auto& [problem, probability] : stated) {
        const std::pair<std::string, int> group(problem.operatorText, problem.left);
        // With 100000 samples, a problem of probability 1/81 expects about 1235 and gets its own
        // cell, and one of 1/2112 expects about 47 and also does. Only below 5 expected, a
        // probability under 1/20000, is a problem pooled.
        if (probability.toDouble() * sampleCount >= kFewestExpected) {
            cellOf[problem] = nextCell++;
        } else if (groupExpectation[group] >= kFewestExpected) {
            // try_emplace hands out a new cell number only the first time a group is pooled; later
            // thin problems of the same group reuse that cell.
            const auto [place, inserted] = groupCell.try_emplace(group, nextCell);
            if (inserted) ++nextCell;
            cellOf[problem] = place->second;
        } else {
            cellOf[problem] = restCell;
        }
    }
    return cellOf;
}

// Wilson and Hilferty's normal approximation of the chi-square distribution: how many standard
// deviations the statistic lies above what chance gives.
double chiSquareZ(double statistic, int degreesOfFreedom) {
    // The cube root of statistic/k is close to normal, with mean 1 - 2/(9k) and variance 2/(9k).
    // For k = 80 and a statistic of 80: cbrt(1) = 1, the mean is 0.99722 and the deviation 0.0527,
    // so z is about 0.053.
    const double k = degreesOfFreedom;
    const double spread = 2.0 / (9.0 * k);
    return (std::cbrt(statistic / k) - (1.0 - spread)) / std::sqrt(spread);
}

class ProblemSampleToolDistribution : public ::testing::TestWithParam<int> {};

// 100000 problems of the pattern from the real random source agree with the promised
// probabilities. The threshold of 5 standard deviations fails a sound generator about once in
// three million runs.
TEST_P(ProblemSampleToolDistribution, HundredThousandProblemsMatchThePromisedProbabilities) {
    constexpr int kSamples = 100'000;
    const int patternNo = GetParam();
    const ToolRun run = runProblemSample({QString::number(patternNo), QString::number(kSamples)});
    ASSERT_EQ(run.exitCode, 0);
    const QStringList lines = outputLines(run);
    ASSERT_EQ(lines.size(), kSamples);

    const Distribution stated = statedPatternDistribution(patternNo);
    const std::map<ProblemWithAnswer, int> cellOf = cellsOf(stated, kSamples);
    std::map<int, double> expected;
    // Each cell's expected count is the sum of its problems' probabilities times kSamples, so a
    // pooled cell gets the whole group's share.
    for (const auto& [problem, probability] : stated)
        expected[cellOf.at(problem)] += probability.toDouble() * kSamples;
    std::map<int, int> observed;
    for (const QString& line : lines) {
        // Every printed line must be a problem the pattern promises. A line that parses to
        // anything else has no cell and stops the test at once.
        const auto cell = cellOf.find(parseLine(line));
        ASSERT_NE(cell, cellOf.end()) << "not a problem of the pattern: " << line.toStdString();
        ++observed[cell->second];
    }

    double statistic = 0.0;
    for (const auto& [cell, expectation] : expected) {
        // A cell that never appeared is inserted here with zero observed, so it still adds its
        // full expectation to the statistic.
        const double difference = observed[cell] - expectation;
        statistic += difference * difference / expectation;
    }
    // There is one degree of freedom fewer than cells, because the observed counts must add up to
    // kSamples.
    const int degreesOfFreedom = static_cast<int>(expected.size()) - 1;
    // A z below 5 passes. z is the number of standard deviations the statistic lies above what
    // chance gives.
    EXPECT_LT(chiSquareZ(statistic, degreesOfFreedom), 5.0)
        << "chi-square " << statistic << " over " << degreesOfFreedom << " degrees of freedom";
}

INSTANTIATE_TEST_SUITE_P(AllPatterns, ProblemSampleToolDistribution,
                         ::testing::ValuesIn(kPatternNumbers),
                         [](const auto& info) { return "Pattern" + std::to_string(info.param); });

}  // namespace
}  // namespace domain::testkit
