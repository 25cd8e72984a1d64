// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "sheets/PracticeSheet.h"
#include "sheets/SheetOutput.h"

namespace sheets {

// What the command line asks for: sheets written to a PDF file (or to standard output, "-").
struct SheetRequest {
    SheetRecipe recipe;
    int firstSheet = 1;
    int sheetCount = 1;
    bool withAnswerKey = false;
    std::optional<std::uint64_t> seed;  // the same seed makes the same sheets every time
    QString outputPath;

    bool toStandardOutput() const { return outputPath == QStringLiteral("-"); }
};

enum class CommandLineVerdict { Make, ShowHelp, ShowVersion, Refuse };

struct ParsedCommandLine {
    CommandLineVerdict verdict = CommandLineVerdict::Refuse;
    SheetRequest request;
    QString problem;  // why the arguments were refused, one line
};

// The arguments after the program name; the refusals are told in the language given.
ParsedCommandLine parseSheetCommandLine(const QStringList& arguments,
                                        MessageLanguage language = MessageLanguage::English);

// The usage text, several lines, ending in a newline.
QString sheetUsageText(MessageLanguage language = MessageLanguage::English);

}  // namespace sheets
