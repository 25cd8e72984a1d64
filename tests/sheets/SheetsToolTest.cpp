// SPDX-License-Identifier: GPL-3.0-or-later

// Runs the built poratta-keisan-sheets on the command line and reads back the PDF it writes, as
// a teacher's script would: the text through pdftotext, the pages through pdftoppm.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <optional>
#include <vector>

#include "domain/Patterns.h"
#include "sheets/SheetPatternTitles.h"

namespace {

struct ProcessRun {
    int exitCode = -1;
    QString standardOutput;
    QString standardError;
};

ProcessRun runProcess(
    const QString& program, const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(120'000)) << program.toStdString() << " did not finish";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

ProcessRun runSheets(const QStringList& arguments) {
    return runProcess(QStringLiteral(SHEETS_PROGRAM_PATH), arguments);
}

// The text of each page, in the order the page draws it.
QStringList pdfPages(const QString& pdfPath) {
    const ProcessRun run = runProcess(QStringLiteral(PDFTOTEXT_PATH),
                                      {QStringLiteral("-raw"), pdfPath, QStringLiteral("-")});
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    QStringList pages = run.standardOutput.split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

struct PrintedProblem {
    int number = 0;
    int left = 0;
    QString operatorText;
    int right = 0;
    std::optional<int> answer;

    QString text() const {
        return QStringLiteral("(%1) %2 %3 %4 = %5")
            .arg(number)
            .arg(left)
            .arg(operatorText)
            .arg(right)
            .arg(answer ? QString::number(*answer) : QStringLiteral("_"));
    }
};

std::vector<PrintedProblem> problemsOnPage(const QString& page) {
    static const QRegularExpression problem(QStringLiteral(
        "\\(([0-9]+)\\)\\s*([0-9]+)\\s*(\uFF0B|\uFF0D|\u00D7|\u00F7)\\s*([0-9]+)\\s*\uFF1D"
        "[ \\t]*([0-9]+)?"));
    std::vector<PrintedProblem> found;
    auto matches = problem.globalMatch(page);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        PrintedProblem printed{match.captured(1).toInt(), match.captured(2).toInt(),
                               match.captured(3), match.captured(4).toInt(), std::nullopt};
        if (match.hasCaptured(5) && !match.captured(5).isEmpty()) {
            printed.answer = match.captured(5).toInt();
        }
        found.push_back(printed);
    }
    return found;
}

bool isWhole(int value, int step, int low, int high) {
    return value % step == 0 && value >= low && value <= high;
}

// What each kind of problem may be, written from what a teacher expects of it rather than from
// the way the generators draw it.
bool obeysKind(int kind, const PrintedProblem& p) {
    const int l = p.left;
    const int r = p.right;
    const bool plus = p.operatorText == QStringLiteral("\uFF0B");
    const bool minus = p.operatorText == QStringLiteral("\uFF0D");
    switch (kind) {
        case 0:  // up to the next ten
            return plus && l >= 11 && l <= 99 && l % 10 != 0 && r == 10 - l % 10;
        case 1:  // a whole ten minus a one-digit number
            return minus && isWhole(l, 10, 20, 100) && r >= 1 && r <= 9;
        case 2:  // a carry out of the ones, the sum below 100
            return plus && l >= 12 && l <= 89 && r >= 1 && r <= 9 && l % 10 + r >= 11 &&
                   l + r < 100;
        case 3:  // a borrow into the ones
            return minus && l >= 21 && l <= 98 && r >= 1 && r <= 9 && l % 10 < r;
        case 4:  // whole tens across the hundred
            return plus && isWhole(l, 10, 20, 90) && isWhole(r, 10, 20, 90) && l + r >= 110 &&
                   l + r <= 180;
        case 5:  // back below the hundred
            return minus && isWhole(l, 10, 110, 180) && isWhole(r, 10, 20, 90) && l - r >= 20 &&
                   l - r <= 90;
        case 6:  // whole hundreds, at most 900
            return plus && isWhole(l, 100, 100, 800) && isWhole(r, 100, 100, 800) && l + r <= 900;
        case 7:  // whole hundred minus a smaller whole hundred
            return minus && isWhole(l, 100, 200, 900) && isWhole(r, 100, 100, l - 100);
        case 8:
            return plus && l >= 10 && l <= 99 && r >= 10 && r <= 99;
        case 9:
            return minus && l >= 20 && l <= 99 && r >= 10 && r < l;
        case 10:
            return p.operatorText == QStringLiteral("\u00D7") && l >= 2 && l <= 9 && r >= 1 &&
                   r <= 9;
        case 11:
            return p.operatorText == QStringLiteral("\u00F7") && r >= 2 && r <= 9 && l % r == 0 &&
                   l / r >= 2 && l / r <= 9;
        default:
            return false;
    }
}

bool obeysPattern(int patternNo, const PrintedProblem& printed) {
    const problems::KindRange kinds = *problems::kindRangeOfPattern(patternNo);
    for (int kind = kinds.firstKind; kind <= kinds.lastKind; ++kind) {
        if (obeysKind(kind, printed)) return true;
    }
    return false;
}

int rightAnswer(const PrintedProblem& p) {
    if (p.operatorText == QStringLiteral("\uFF0B")) return p.left + p.right;
    if (p.operatorText == QStringLiteral("\uFF0D")) return p.left - p.right;
    if (p.operatorText == QStringLiteral("\u00D7")) return p.left * p.right;
    return p.left / p.right;
}

QString withoutBlanks(QString text) {
    text.remove(QRegularExpression(QStringLiteral("[\\s\u3000]")));
    return text;
}

// How many pixels of a page, rendered small in grey, are dark.
int darkPixelsOfPage(const QString& pdfPath, int page) {
    QProcess render;
    render.start(
        QStringLiteral(PDFTOPPM_PATH),
        {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-gray"), QStringLiteral("-f"),
         QString::number(page), QStringLiteral("-l"), QString::number(page), pdfPath});
    EXPECT_TRUE(render.waitForFinished(60'000));
    const QByteArray image = render.readAllStandardOutput();
    // A binary PGM: "P5\n<width> <height>\n255\n" and then one byte per pixel.
    const QList<QByteArray> header = image.left(64).split('\n');
    if (header.size() < 3 || header[0] != "P5") return -1;
    const qsizetype start = header[0].size() + header[1].size() + header[2].size() + 3;
    int dark = 0;
    for (qsizetype i = start; i < image.size(); ++i) {
        if (static_cast<unsigned char>(image[i]) < 128) ++dark;
    }
    return dark;
}

class SheetsOfEachPattern : public ::testing::TestWithParam<int> {};

TEST_P(SheetsOfEachPattern, ObeyTheirKindsWithTenDistinctPerBlockAndARightKey) {
    const int patternNo = GetParam();
    constexpr int kSheets = 2;
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("sheets.pdf"));
    const ProcessRun run =
        runSheets({"--pattern", QString::number(patternNo), "--sheets", QString::number(kSheets),
                   "--answers", "--seed", QString::number(1000 + patternNo), "-o", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.isEmpty()) << run.standardError.toStdString();

    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 2 * kSheets);
    const QString title = withoutBlanks(sheets::sheetPatternTitle(patternNo));
    for (int sheet = 0; sheet < kSheets; ++sheet) {
        const QString& sheetPage = pages[sheet];
        const QString& keyPage = pages[kSheets + sheet];
        EXPECT_TRUE(withoutBlanks(sheetPage).contains(title)) << sheetPage.toStdString();
        EXPECT_TRUE(withoutBlanks(sheetPage).contains(QStringLiteral("なまえ")));
        EXPECT_TRUE(withoutBlanks(keyPage).contains(title));
        EXPECT_TRUE(
            withoutBlanks(keyPage).contains(QStringLiteral("%1まいめのこたえ").arg(sheet + 1)));

        const std::vector<PrintedProblem> asked = problemsOnPage(sheetPage);
        const std::vector<PrintedProblem> answered = problemsOnPage(keyPage);
        ASSERT_EQ(asked.size(), 20u) << sheetPage.toStdString();
        ASSERT_EQ(answered.size(), 20u) << keyPage.toStdString();
        QSet<QString> blocks[2];
        for (std::size_t i = 0; i < asked.size(); ++i) {
            const PrintedProblem& problem = asked[i];
            SCOPED_TRACE(problem.text().toStdString());
            EXPECT_EQ(problem.number, static_cast<int>(i) + 1);
            EXPECT_FALSE(problem.answer) << "a pupil's sheet shows no answers";
            EXPECT_TRUE(obeysPattern(patternNo, problem));
            // A block is the ten problems of one column; inside it none repeats.
            blocks[i / 10].insert(QStringLiteral("%1%2%3")
                                      .arg(problem.left)
                                      .arg(problem.operatorText)
                                      .arg(problem.right));

            const PrintedProblem& key = answered[i];
            EXPECT_EQ(key.number, problem.number);
            EXPECT_EQ(key.left, problem.left);
            EXPECT_EQ(key.operatorText, problem.operatorText);
            EXPECT_EQ(key.right, problem.right);
            ASSERT_TRUE(key.answer);
            EXPECT_EQ(*key.answer, rightAnswer(problem));
            EXPECT_GE(*key.answer, 1);
            EXPECT_LE(*key.answer, 900);
        }
        EXPECT_EQ(blocks[0].size(), 10);
        EXPECT_EQ(blocks[1].size(), 10);
    }
}

INSTANTIATE_TEST_SUITE_P(AllPatterns, SheetsOfEachPattern,
                         ::testing::ValuesIn(problems::kPatternNumbers));

TEST(SheetsTool, TheSameSeedMakesTheSameSheetsAndAnotherSeedOthers) {
    QTemporaryDir folder;
    auto textOf = [&](const QString& seed, const QString& name) {
        const QString pdf = folder.filePath(name);
        const ProcessRun run = runSheets(
            {"--pattern", "110", "--sheets", "3", "--answers", "--seed", seed, "-o", pdf});
        EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
        return pdfPages(pdf).join(u'\f');
    };
    const QString first = textOf("42", "a.pdf");
    EXPECT_EQ(problemsOnPage(first).size(), 6u * 20u);
    EXPECT_EQ(textOf("42", "b.pdf"), first);
    EXPECT_NE(textOf("43", "c.pdf"), first);
}

TEST(SheetsTool, WithoutSeedOrKeyMakesOnlyFreshSheets) {
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("three.pdf"));
    const ProcessRun run = runSheets({"--pattern", "2", "--sheets", "3", "-o", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 3);
    for (const QString& page : pages) {
        EXPECT_FALSE(page.contains(QStringLiteral("こたえ")));
        EXPECT_EQ(problemsOnPage(page).size(), 20u);
        for (const PrintedProblem& problem : problemsOnPage(page)) {
            EXPECT_TRUE(obeysKind(2, problem)) << problem.text().toStdString();
        }
    }
}

TEST(SheetsTool, EveryPageRendersWithInkOnIt) {
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("render.pdf"));
    ASSERT_EQ(runSheets({"--pattern", "6", "--sheets", "2", "--answers", "--seed", "3", "-o", pdf})
                  .exitCode,
              0);
    for (int page = 1; page <= 4; ++page) {
        const int dark = darkPixelsOfPage(pdf, page);
        // An A4 page at 30 dpi has about 87,000 pixels; heading, rules, 20 problems and their
        // boxes make some thousands of them dark, an empty page none.
        EXPECT_GT(dark, 1500) << "page " << page;
        EXPECT_LT(dark, 40'000) << "page " << page;
    }
}

TEST(SheetsTool, NeedsNoDisplay) {
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("headless.pdf"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Even a platform that needs a display, asked for explicitly, does not get in the way.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    const ProcessRun run = runProcess(QStringLiteral(SHEETS_PROGRAM_PATH),
                                      {"--pattern", "11", "--sheets", "1", "-o", pdf}, environment);
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_EQ(pdfPages(pdf).size(), 1);
}

TEST(SheetsTool, HelpListsThePatternsOnStandardOutput) {
    const ProcessRun run = runSheets({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.standardError.isEmpty());
    EXPECT_TRUE(run.standardOutput.startsWith(QStringLiteral("usage: poratta-keisan-sheets")));
    for (const int patternNo : problems::kPatternNumbers) {
        EXPECT_TRUE(run.standardOutput.contains(sheets::sheetPatternTitle(patternNo)));
    }
}

struct BadArguments {
    const char* name;
    QStringList arguments;
    const char* mentioned;

    friend void PrintTo(const BadArguments& bad, std::ostream* out) {
        *out << '"' << bad.arguments.join(' ').toStdString() << '"';
    }
};

class SheetsToolRefuses : public ::testing::TestWithParam<BadArguments> {};

TEST_P(SheetsToolRefuses, WithUsageOnStandardErrorAndStatus2) {
    QTemporaryDir folder;
    QStringList arguments;
    for (const QString& argument : GetParam().arguments) {
        arguments << QString(argument).replace(QStringLiteral("OUT"),
                                               folder.filePath(QStringLiteral("out.pdf")));
    }
    const ProcessRun run = runSheets(arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.standardOutput.isEmpty());
    EXPECT_TRUE(run.standardError.startsWith(QStringLiteral("poratta-keisan-sheets: ")))
        << run.standardError.toStdString();
    EXPECT_TRUE(
        run.standardError.section(u'\n', 0, 0).contains(QString::fromUtf8(GetParam().mentioned)))
        << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains(QStringLiteral("usage: poratta-keisan-sheets")));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("out.pdf"))));
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, SheetsToolRefuses,
    ::testing::Values(
        BadArguments{"NoPattern", {"--sheets", "1", "-o", "OUT"}, "--pattern"},
        BadArguments{"NoSheets", {"--pattern", "2", "-o", "OUT"}, "--sheets"},
        BadArguments{"NoOutput", {"--pattern", "2", "--sheets", "1"}, "-o"},
        BadArguments{
            "PatternBetweenRanges", {"--pattern", "12", "--sheets", "1", "-o", "OUT"}, "12"},
        BadArguments{"PatternPastMixes", {"--pattern", "111", "--sheets", "1", "-o", "OUT"}, "111"},
        BadArguments{
            "PatternHuge", {"--pattern", "4294967298", "--sheets", "1", "-o", "OUT"}, "4294967298"},
        BadArguments{"PatternSigned", {"--pattern", "-2", "--sheets", "1", "-o", "OUT"}, "-2"},
        BadArguments{"PatternWord", {"--pattern", "two", "--sheets", "1", "-o", "OUT"}, "two"},
        BadArguments{"NoSheetsAtAll", {"--pattern", "2", "--sheets", "0", "-o", "OUT"}, "0"},
        BadArguments{"TooManySheets", {"--pattern", "2", "--sheets", "101", "-o", "OUT"}, "101"},
        BadArguments{"SeedNotANumber",
                     {"--pattern", "2", "--sheets", "1", "--seed", "x1", "-o", "OUT"},
                     "x1"},
        BadArguments{
            "SeedPast64Bits",
            {"--pattern", "2", "--sheets", "1", "--seed", "18446744073709551616", "-o", "OUT"},
            "18446744073709551616"},
        BadArguments{"UnknownOption",
                     {"--pattern", "2", "--sheets", "1", "--colour", "-o", "OUT"},
                     "colour"},
        BadArguments{
            "StrayArgument", {"--pattern", "2", "--sheets", "1", "-o", "OUT", "extra"}, "extra"},
        BadArguments{"PatternTwice",
                     {"--pattern", "2", "--pattern", "3", "--sheets", "1", "-o", "OUT"},
                     "--pattern"}),
    [](const ::testing::TestParamInfo<BadArguments>& info) { return info.param.name; });

class SheetsToolCannotWrite : public ::testing::TestWithParam<const char*> {};

TEST_P(SheetsToolCannotWrite, SaysSoInOneLineWithStatus1) {
    QTemporaryDir folder;
    QFile plainFile(folder.filePath(QStringLiteral("plain.txt")));
    ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
    plainFile.close();
    QDir(folder.path()).mkdir(QStringLiteral("afolder"));
    const QString output = folder.filePath(QString::fromUtf8(GetParam()));
    const ProcessRun run =
        runSheets({"--pattern", "3", "--sheets", "2", "--answers", "-o", output});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.standardOutput.isEmpty());
    EXPECT_TRUE(
        run.standardError.startsWith(QStringLiteral("poratta-keisan-sheets: cannot write ")))
        << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains(output));
    EXPECT_EQ(run.standardError.count(u'\n'), 1) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.endsWith(u'\n'));
}

INSTANTIATE_TEST_SUITE_P(Outputs, SheetsToolCannotWrite,
                         ::testing::Values("missing/folder/out.pdf",  // no such folder
                                           "plain.txt/out.pdf",       // a file where a folder is
                                           "afolder"));               // a folder in the way

}  // namespace
