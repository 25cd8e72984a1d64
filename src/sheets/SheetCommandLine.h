// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace sheets {

// What the command line asks for: sheets of one pattern written to a PDF file.
struct SheetRequest {
    int patternNo = 0;
    int sheetCount = 1;
    bool withAnswerKey = false;
    std::optional<std::uint64_t> seed;  // the same seed makes the same sheets every time
    QString outputPath;
};

enum class CommandLineVerdict { Make, ShowHelp, Refuse };

struct ParsedCommandLine {
    CommandLineVerdict verdict = CommandLineVerdict::Refuse;
    SheetRequest request;
    QString problem;  // why the arguments were refused, one line
};

// The arguments after the program name.
ParsedCommandLine parseSheetCommandLine(const QStringList& arguments);

// The usage text, several lines, ending in a newline.
QString sheetUsageText();

}  // namespace sheets
