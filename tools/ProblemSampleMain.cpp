// SPDX-License-Identifier: GPL-3.0-or-later

// problem-sample PATTERN COUNT: prints COUNT problems of a question pattern, one per line as
// "LEFT OP RIGHT = ANSWER", each made by the slot step of a test with the program's own random
// source. For checking the distributions from outside and for printing practice sheets.

#include <QByteArray>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "domain/DistinctFill.h"
#include "domain/PatternTitles.h"
#include "domain/Patterns.h"
#include "domain/ProblemGenerator.h"

namespace {

constexpr int kUsageError = 2;

// Only plain decimal digits: no sign, blank or other character.
std::optional<long long> parseWholeNumber(std::string_view text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

int failWith(const std::string& message) {
    std::fprintf(stderr, "problem-sample: %s\n", message.c_str());
    return kUsageError;
}

std::string sampleLine(domain::ProblemGenerator& generator) {
    const domain::ShownProblem row = domain::shownProblemOf(generator.currentProblem());
    const int answer = generator.currentAnswer();
    const QString line = row.leftText + u' ' + row.operatorText + u' ' + row.rightText +
                         QStringLiteral(" = ") + QString::number(answer) + u'\n';
    return line.toUtf8().toStdString();
}

void printSamples(int patternNo, long long count) {
    domain::ProblemGenerator generator;
    for (long long i = 0; i < count; ++i) {
        // The slots of a test in turn, as a test start fills them.
        generator.selectSlot(static_cast<int>(i % domain::kSlotCount));
        generator.slotStep(patternNo);
        std::fputs(sampleLine(generator).c_str(), stdout);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) return failWith("usage: problem-sample PATTERN COUNT");
    const std::optional<long long> patternNo = parseWholeNumber(argv[1]);
    // The bound comes first so that a huge number is not cut down to a pattern's.
    if (!patternNo || *patternNo > domain::kPatternNumbers.back() ||
        !domain::isPatternNumber(static_cast<int>(*patternNo))) {
        return failWith("PATTERN must be one of " +
                        domain::patternNumberRuns(u"..", u" or ").toStdString() + ", not \"" +
                        std::string(argv[1]) + "\"");
    }
    const std::optional<long long> count = parseWholeNumber(argv[2]);
    if (!count || *count < 1) {
        return failWith("COUNT must be a whole number from 1 up, not \"" + std::string(argv[2]) +
                        "\"");
    }
    printSamples(static_cast<int>(*patternNo), *count);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
