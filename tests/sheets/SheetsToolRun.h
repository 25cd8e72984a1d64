// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Runs the built poratta-keisan-sheets and reads its PDFs back with poppler's tools, as a
// teacher's script would.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "support/KindRules.h"

namespace sheettest {

struct ProcessRun {
    int exitCode = -1;
    QString standardOutput;
    QString standardError;
};

inline ProcessRun runProcess(
    const QString& program, const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // A timeout or abnormal end is recorded with EXPECT rather than ASSERT, so the function still
    // returns and the caller's own checks show what the process left on its streams.
    EXPECT_TRUE(process.waitForFinished(120'000)) << program.toStdString() << " did not finish";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

inline ProcessRun runSheets(const QStringList& arguments) {
    return runProcess(QStringLiteral(SHEETS_PROGRAM_PATH), arguments);
}

// The text of each page, in the order the page draws it.
inline QStringList pdfPages(const QString& pdfPath) {
    // The -raw option keeps text in the order the page draws it, and the "-" target sends it to
    // standard output instead of a file.
    const ProcessRun run = runProcess(QStringLiteral(PDFTOTEXT_PATH),
                                      {QStringLiteral("-raw"), pdfPath, QStringLiteral("-")});
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    // pdftotext ends every page with a form feed, so the split leaves one empty piece after the
    // last page, which is dropped below; for example "A\fB\f" becomes the two pages "A" and "B".
    QStringList pages = run.standardOutput.split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

inline std::vector<PrintedProblem> problemsOnPage(const QString& page) {
    // Captures the bracketed problem number, the left operand, one of four operator signs, the
    // right operand and, after the equals sign, an optional answer; only spaces and tabs may come
    // before the answer, so digits on a following line are never taken for it.
    static const QRegularExpression problem(QStringLiteral(
        "\\(([0-9]+)\\)\\s*([0-9]+)\\s*(\uFF0B|\uFF0D|\u00D7|\u00F7)\\s*([0-9]+)\\s*\uFF1D"
        "[ \\t]*([0-9]+)?"));
    std::vector<PrintedProblem> found;
    auto matches = problem.globalMatch(page);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // Captures 1 to 4 fill the problem in field order; the answer starts empty and is set only
        // when digits followed the equals sign, as on a key page.
        PrintedProblem printed{match.captured(1).toInt(), match.captured(2).toInt(),
                               match.captured(3), match.captured(4).toInt(), std::nullopt};
        if (match.hasCaptured(5) && !match.captured(5).isEmpty()) {
            printed.answer = match.captured(5).toInt();
        }
        found.push_back(printed);
    }
    return found;
}

// Removing every blank lets a title that pdftotext spreads out with spaces still match the same
// title written without them.
inline QString withoutBlanks(QString text) {
    text.remove(QRegularExpression(QStringLiteral("[\\s\u3000]")));
    return text;
}

}  // namespace sheettest
