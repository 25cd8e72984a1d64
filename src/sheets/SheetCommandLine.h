// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "domain/MessageLanguage.h"
#include "worksheets/PracticeSheet.h"

namespace sheets {

// The program speaks of its sheets in the worksheets' own terms.
using worksheets::kMaxSheets;
using worksheets::PracticeSheet;
using worksheets::ProblemsPerPage;
using worksheets::SheetKind;
using worksheets::SheetRecipe;

// Review sheets of the facts missed in the record of the tests, instead of a recipe's sheets.
struct ReviewRequest {
    std::optional<QString> dataFolder;  // the folder holding records/; else the pupil program's
    std::optional<QString> pupil;       // one pupil's login; else the whole class

    bool operator==(const ReviewRequest&) const = default;
};

// What the command line asks for: sheets written to a PDF file (or to standard output, "-").
struct SheetRequest {
    SheetRecipe recipe;  // of a review, only the problems per page count
    std::optional<ReviewRequest> review;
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
ParsedCommandLine parseSheetCommandLine(
    const QStringList& arguments,
    domain::MessageLanguage language = domain::MessageLanguage::English);

// The usage text, several lines, ending in a newline.
QString sheetUsageText(domain::MessageLanguage language = domain::MessageLanguage::English);

}  // namespace sheets
