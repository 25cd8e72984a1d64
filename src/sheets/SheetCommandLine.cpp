// SPDX-License-Identifier: GPL-3.0-or-later

#include "sheets/SheetCommandLine.h"

#include <QCommandLineParser>

#include "domain/Patterns.h"
#include "sheets/PracticeSheet.h"
#include "sheets/SheetPatternTitles.h"

namespace sheets {

namespace {

// Plain decimal digits only: no sign, blank, or base prefix, so "0x10" or "-1" are refused
// instead of being read as something the user did not mean.
std::optional<std::uint64_t> parseDigits(const QString& text) {
    if (text.isEmpty() || text.size() > 20) return std::nullopt;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
    }
    bool ok = false;
    const std::uint64_t value = text.toULongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

ParsedCommandLine refuse(const QString& problem) {
    ParsedCommandLine parsed;
    parsed.verdict = CommandLineVerdict::Refuse;
    parsed.problem = problem;
    return parsed;
}

}  // namespace

QString sheetUsageText() {
    QString text = QStringLiteral(
        "usage: poratta-keisan-sheets --pattern N --sheets K [--answers] [--seed S] -o FILE.pdf\n"
        "       poratta-keisan-sheets            (opens the window)\n"
        "  --pattern N   question pattern, one of:\n");
    for (const int patternNo : problems::kPatternNumbers) {
        text += QStringLiteral("                  %1  %2\n")
                    .arg(patternNo, 3)
                    .arg(sheetPatternTitle(patternNo));
    }
    text += QStringLiteral(
                "  --sheets K    number of sheets, 1 to %1\n"
                "  --answers     add the answer key, one page per sheet after the sheets\n"
                "  --seed S      a whole number; the same seed makes the same sheets\n"
                "  -o FILE.pdf   the PDF file to write\n")
                .arg(kMaxSheets);
    return text;
}

ParsedCommandLine parseSheetCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption patternOption(QStringLiteral("pattern"), {}, QStringLiteral("N"));
    const QCommandLineOption sheetsOption(QStringLiteral("sheets"), {}, QStringLiteral("K"));
    const QCommandLineOption answersOption(QStringLiteral("answers"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), {}, QStringLiteral("S"));
    const QCommandLineOption outputOption(
        QStringList{QStringLiteral("o"), QStringLiteral("output")}, {}, QStringLiteral("FILE"));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOptions(
        {patternOption, sheetsOption, answersOption, seedOption, outputOption, helpOption});

    // The parser expects the program name first.
    if (!parser.parse(QStringList{QStringLiteral("poratta-keisan-sheets")} + arguments)) {
        return refuse(parser.errorText());
    }
    if (parser.isSet(helpOption)) {
        ParsedCommandLine parsed;
        parsed.verdict = CommandLineVerdict::ShowHelp;
        return parsed;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return refuse(
            QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()));
    }
    for (const QCommandLineOption* option :
         {&patternOption, &sheetsOption, &outputOption, &seedOption}) {
        // Given twice is most likely a slip in a script; refuse rather than guess which counts.
        if (parser.values(*option).size() > 1) {
            return refuse(QStringLiteral("--%1 given more than once").arg(option->names().last()));
        }
    }
    for (const QCommandLineOption* option : {&patternOption, &sheetsOption, &outputOption}) {
        if (!parser.isSet(*option)) {
            return refuse(QStringLiteral("--%1 is missing").arg(option->names().last()));
        }
    }

    SheetRequest request;
    const QString patternText = parser.value(patternOption);
    const std::optional<std::uint64_t> patternNo = parseDigits(patternText);
    if (!patternNo || *patternNo > static_cast<std::uint64_t>(problems::kPatternNumbers.back()) ||
        !problems::isPatternNumber(static_cast<int>(*patternNo))) {
        return refuse(QStringLiteral("--pattern must be one of 0..11 or 101..110, not \"%1\"")
                          .arg(patternText));
    }
    request.patternNo = static_cast<int>(*patternNo);

    const QString sheetsText = parser.value(sheetsOption);
    const std::optional<std::uint64_t> sheetCount = parseDigits(sheetsText);
    if (!sheetCount || *sheetCount < 1 || *sheetCount > static_cast<std::uint64_t>(kMaxSheets)) {
        return refuse(QStringLiteral("--sheets must be a whole number from 1 to %1, not \"%2\"")
                          .arg(kMaxSheets)
                          .arg(sheetsText));
    }
    request.sheetCount = static_cast<int>(*sheetCount);

    if (parser.isSet(seedOption)) {
        const QString seedText = parser.value(seedOption);
        request.seed = parseDigits(seedText);
        if (!request.seed) {
            return refuse(QStringLiteral("--seed must be a whole number from 0 up, not \"%1\"")
                              .arg(seedText));
        }
    }
    request.withAnswerKey = parser.isSet(answersOption);
    request.outputPath = parser.value(outputOption);
    if (request.outputPath.isEmpty()) return refuse(QStringLiteral("-o needs a file name"));

    ParsedCommandLine parsed;
    parsed.verdict = CommandLineVerdict::Make;
    parsed.request = request;
    return parsed;
}

}  // namespace sheets
