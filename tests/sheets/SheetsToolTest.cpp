// SPDX-License-Identifier: GPL-3.0-or-later

// Runs the built poratta-keisan-sheets on the command line and reads back the PDF it writes, as
// a teacher's script would: the text through pdftotext, the pages through pdftoppm.

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <optional>
#include <vector>

#include "SheetsToolRun.h"
#include "domain/PatternTitles.h"
#include "domain/Patterns.h"
#include "support/SmallDisk.h"

using namespace sheettest;

namespace {

// How many pixels of a page, rendered small in grey, are dark.
int darkPixelsOfPage(const QString& pdfPath, int page) {
    QProcess render;
    // With no output root given, pdftoppm writes the one page chosen by -f and -l, greyscale at 30
    // dpi, as an image on standard output.
    render.start(
        QStringLiteral(PDFTOPPM_PATH),
        {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-gray"), QStringLiteral("-f"),
         QString::number(page), QStringLiteral("-l"), QString::number(page), pdfPath});
    EXPECT_TRUE(render.waitForFinished(60'000));
    const QByteArray image = render.readAllStandardOutput();
    // A binary PGM: "P5\n<width> <height>\n255\n" and then one byte per pixel.
    const QList<QByteArray> header = image.left(64).split('\n');
    // Anything other than a binary PGM yields -1, which fails the callers' lower bound instead of
    // counting header or error bytes as pixels.
    if (header.size() < 3 || header[0] != "P5") return -1;
    // Pixels start after the three header lines and their three newlines; for "P5\n248 351\n255\n"
    // that is 2 + 7 + 3 + 3 = 15 bytes in. This assumes the header carries no comment lines.
    const qsizetype start = header[0].size() + header[1].size() + header[2].size() + 3;
    int dark = 0;
    for (qsizetype i = start; i < image.size(); ++i) {
        // The cast keeps bytes above 127 from reading as negative; on the 0 to 255 grey scale,
        // anything below 128 counts as dark.
        if (static_cast<unsigned char>(image[i]) < 128) ++dark;
    }
    return dark;
}

// Parameterised by pattern number, so each pattern runs and fails on its own.
class SheetsOfEachPattern : public ::testing::TestWithParam<int> {};

TEST_P(SheetsOfEachPattern, ObeyTheirKindsWithTwentyDistinctAndARightKey) {
    const int patternNo = GetParam();
    // Two sheets with their keys give four pages: both sheets first, then both keys.
    constexpr int kSheets = 2;
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("sheets.pdf"));
    // A seed derived from the pattern number gives every pattern its own fixed sheets, so a
    // failure comes back the same on the next run.
    const ProcessRun run =
        runSheets({"--pattern", QString::number(patternNo), "--sheets", QString::number(kSheets),
                   "--answers", "--seed", QString::number(1000 + patternNo), "-o", pdf});
    // Without a successful run there is no PDF to read, so the test stops here.
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.isEmpty()) << run.standardError.toStdString();

    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 2 * kSheets);
    // Blanks are removed on both sides so layout spacing in the extracted text cannot hide the
    // title.
    const QString title = withoutBlanks(domain::patternSheetTitle(patternNo));
    for (int sheet = 0; sheet < kSheets; ++sheet) {
        const QString& sheetPage = pages[sheet];
        // Sheet i's key sits kSheets pages later: with two sheets, sheet 0 pairs with page 2 and
        // sheet 1 with page 3.
        const QString& keyPage = pages[kSheets + sheet];
        EXPECT_TRUE(withoutBlanks(sheetPage).contains(title)) << sheetPage.toStdString();
        EXPECT_TRUE(withoutBlanks(sheetPage).contains(QStringLiteral("なまえ")));
        EXPECT_TRUE(withoutBlanks(keyPage).contains(title));
        EXPECT_TRUE(
            withoutBlanks(keyPage).contains(QStringLiteral("%1まいめのこたえ").arg(sheet + 1)));

        const std::vector<PrintedProblem> asked = problemsOnPage(sheetPage);
        const std::vector<PrintedProblem> answered = problemsOnPage(keyPage);
        // ASSERT rather than EXPECT because the loop below indexes both lists by position and
        // would run past a shorter one.
        ASSERT_EQ(asked.size(), 20u) << sheetPage.toStdString();
        ASSERT_EQ(answered.size(), 20u) << keyPage.toStdString();
        QSet<QString> distinct;
        for (std::size_t i = 0; i < asked.size(); ++i) {
            const PrintedProblem& problem = asked[i];
            // Every failure inside this iteration is reported with the problem's text.
            SCOPED_TRACE(problem.text().toStdString());
            EXPECT_EQ(problem.number, static_cast<int>(i) + 1);
            EXPECT_FALSE(problem.answer) << "a pupil's sheet shows no answers";
            EXPECT_TRUE(obeysPattern(patternNo, problem));
            // No problem comes twice on a sheet, in a column or across the two.
            distinct.insert(QStringLiteral("%1%2%3")
                                .arg(problem.left)
                                .arg(problem.operatorText)
                                .arg(problem.right));

            // The key must repeat the same problem in the same place, not only somewhere on the
            // page.
            const PrintedProblem& key = answered[i];
            EXPECT_EQ(key.number, problem.number);
            EXPECT_EQ(key.left, problem.left);
            EXPECT_EQ(key.operatorText, problem.operatorText);
            EXPECT_EQ(key.right, problem.right);
            // Stops before dereferencing an answer that the key page did not print.
            ASSERT_TRUE(key.answer);
            EXPECT_EQ(*key.answer, rightAnswer(problem));
            EXPECT_GE(*key.answer, 1);
            EXPECT_LE(*key.answer, 900);
        }
        EXPECT_EQ(distinct.size(), 20);
    }
}

// One instance per entry of domain::kPatternNumbers, so a new pattern is covered as soon as it is
// listed there.
INSTANTIATE_TEST_SUITE_P(AllPatterns, SheetsOfEachPattern,
                         ::testing::ValuesIn(domain::kPatternNumbers));

TEST(SheetsTool, TheSameSeedMakesTheSameSheetsAndAnotherSeedOthers) {
    QTemporaryDir folder;
    // Each call writes a fresh PDF for pattern 110 with three sheets and their keys, then returns
    // all its pages' text joined with form feeds.
    auto textOf = [&](const QString& seed, const QString& name) {
        const QString pdf = folder.filePath(name);
        const ProcessRun run = runSheets(
            {"--pattern", "110", "--sheets", "3", "--answers", "--seed", seed, "-o", pdf});
        EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
        return pdfPages(pdf).join(u'\f');
    };
    const QString first = textOf("42", "a.pdf");
    // Three sheets and three keys of 20 problems each give 6 × 20 = 120; the regex scans the
    // joined text as one page.
    EXPECT_EQ(problemsOnPage(first).size(), 6u * 20u);
    EXPECT_EQ(textOf("42", "b.pdf"), first);
    // Another seed must change the text somewhere, though single problems may repeat.
    EXPECT_NE(textOf("43", "c.pdf"), first);
}

TEST(SheetsTool, WithoutSeedOrKeyMakesOnlyFreshSheets) {
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("three.pdf"));
    // Without --answers only the three sheets are written, and without --seed each run draws fresh
    // problems.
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
    // Two sheets with keys, so four pages are expected below.
    ASSERT_EQ(runSheets({"--pattern", "6", "--sheets", "2", "--answers", "--seed", "3", "-o", pdf})
                  .exitCode,
              0);
    // pdftoppm numbers pages from 1.
    for (int page = 1; page <= 4; ++page) {
        const int dark = darkPixelsOfPage(pdf, page);
        // An A4 page at 30 dpi has about 87,000 pixels; heading, rules, 20 problems and their
        // boxes make some thousands of them dark, an empty page none.
        EXPECT_GT(dark, 1500) << "page " << page;
        // The upper bound catches a page that renders mostly dark, which the lower bound alone
        // would pass.
        EXPECT_LT(dark, 40'000) << "page " << page;
    }
}

TEST(SheetsTool, NeedsNoDisplay) {
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("headless.pdf"));
    // The child gets the test's environment minus both display variables, so no display server can
    // be reached.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Even a platform that needs a display, asked for explicitly, does not get in the way.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    const ProcessRun run = runProcess(QStringLiteral(SHEETS_PROGRAM_PATH),
                                      {"--pattern", "11", "--sheets", "1", "-o", pdf}, environment);
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    // One sheet without --answers makes exactly one page.
    EXPECT_EQ(pdfPages(pdf).size(), 1);
}

TEST(SheetsTool, HelpListsThePatternsOnStandardOutput) {
    const ProcessRun run = runSheets({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.standardError.isEmpty());
    EXPECT_TRUE(run.standardOutput.startsWith(QStringLiteral("usage: poratta-keisan-sheets")));
    // Every pattern's title must appear in the help, taken from the same title function the sheets
    // use.
    for (const int patternNo : domain::kPatternNumbers) {
        EXPECT_TRUE(run.standardOutput.contains(domain::patternSheetTitle(patternNo)));
    }
}

// One refused command line: name becomes the test's name, arguments may hold the placeholder OUT,
// and mentioned is the text the first line of the error must contain.
struct BadArguments {
    const char* name;
    QStringList arguments;
    const char* mentioned;

    // Lets gtest show the command line, quoted and joined with spaces, in failure messages instead
    // of raw bytes.
    friend void PrintTo(const BadArguments& bad, std::ostream* out) {
        *out << '"' << bad.arguments.join(' ').toStdString() << '"';
    }
};

class SheetsToolRefuses : public ::testing::TestWithParam<BadArguments> {};

TEST_P(SheetsToolRefuses, WithUsageOnStandardErrorAndStatus2) {
    QTemporaryDir folder;
    QStringList arguments;
    // Each argument containing OUT has it replaced by a path in the temporary folder, so the last
    // check can tell whether a refused run still wrote a file.
    for (const QString& argument : GetParam().arguments) {
        arguments << QString(argument).replace(QStringLiteral("OUT"),
                                               folder.filePath(QStringLiteral("out.pdf")));
    }
    const ProcessRun run = runSheets(arguments);
    // Status 2 marks a refused command line, apart from status 1 for a run that could not write.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.standardOutput.isEmpty());
    EXPECT_TRUE(run.standardError.startsWith(QStringLiteral("poratta-keisan-sheets: ")))
        << run.standardError.toStdString();
    // Only the first line is searched, so the offending argument must be named in the message
    // itself and not merely appear in the usage text after it.
    EXPECT_TRUE(
        run.standardError.section(u'\n', 0, 0).contains(QString::fromUtf8(GetParam().mentioned)))
        << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains(QStringLiteral("usage: poratta-keisan-sheets")));
    // A refused command line must not create or leave the output file.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("out.pdf"))));
}

// PatternHuge is 2^32 + 2, so a parse that wraps to 32 bits would land on the valid pattern 2;
// SeedPast64Bits is 2^64, which would wrap to 0. The last lambda names each instance after its
// name field.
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
                     "--pattern"},
        BadArguments{"TableZero", {"--tables", "0", "--sheets", "1", "-o", "OUT"}, "--tables"},
        BadArguments{"TableTen", {"--tables", "7,10", "--sheets", "1", "-o", "OUT"}, "7,10"},
        BadArguments{"TablesEmpty", {"--tables", "", "--sheets", "1", "-o", "OUT"}, "--tables"},
        BadArguments{"DivisorWord", {"--divisors", "3,x", "--sheets", "1", "-o", "OUT"}, "3,x"},
        BadArguments{"KindTwelve", {"--kinds", "2,12", "--sheets", "1", "-o", "OUT"}, "2,12"},
        BadArguments{"PatternAndKinds",
                     {"--pattern", "2", "--kinds", "2", "--sheets", "1", "-o", "OUT"},
                     "--kinds"},
        BadArguments{"PerPage15",
                     {"--pattern", "2", "--sheets", "1", "--per-page", "15", "-o", "OUT"},
                     "15"},
        BadArguments{"NoCode", {"--code", "P2-20-1", "-o", "OUT"}, "P2-20-1"},
        BadArguments{"CodeAndSeed", {"--code", "P2-20-1-1", "--seed", "3", "-o", "OUT"}, "--seed"},
        BadArguments{"PupilWithoutReview",
                     {"--pattern", "2", "--pupil", "hana", "--sheets", "1", "-o", "OUT"},
                     "--pupil"},
        BadArguments{"DataDirWithoutReview",
                     {"--pattern", "2", "--data-dir", "/tmp", "--sheets", "1", "-o", "OUT"},
                     "--data-dir"},
        BadArguments{"ReviewWithPattern",
                     {"--review", "--pattern", "2", "--sheets", "1", "-o", "OUT"},
                     "--pattern"},
        BadArguments{"ReviewWithTables",
                     {"--review", "--tables", "7", "--sheets", "1", "-o", "OUT"},
                     "--tables"},
        BadArguments{"ReviewWithCode", {"--review", "--code", "P2-20-1-1", "-o", "OUT"}, "--code"},
        BadArguments{
            "ReviewWithoutSheets", {"--review", "--data-dir", "/tmp", "-o", "OUT"}, "--sheets"},
        BadArguments{"ReviewWithoutOutput", {"--review", "--sheets", "1"}, "-o"},
        BadArguments{"ReviewOfNoPupil",
                     {"--review", "--pupil", "", "--sheets", "1", "-o", "OUT"},
                     "--pupil"},
        BadArguments{"ReviewOfNoFolder",
                     {"--review", "--data-dir", "", "--sheets", "1", "-o", "OUT"},
                     "--data-dir"},
        BadArguments{"ReviewPerPage15",
                     {"--review", "--sheets", "1", "--per-page", "15", "-o", "OUT"},
                     "15"}),
    [](const ::testing::TestParamInfo<BadArguments>& info) { return info.param.name; });

// Parameterised by an output path relative to a temporary folder that holds a plain file, a folder
// and a named pipe.
class SheetsToolCannotWrite : public ::testing::TestWithParam<const char*> {};

TEST_P(SheetsToolCannotWrite, SaysSoInOneLineWithStatus1) {
    QTemporaryDir folder;
    QFile plainFile(folder.filePath(QStringLiteral("plain.txt")));
    ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
    plainFile.close();
    QDir(folder.path()).mkdir(QStringLiteral("afolder"));
    // The pipe is made with mode 0600 and no reader attached.
    ASSERT_EQ(
        ::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("apipe"))).constData(), 0600), 0);
    const QString output = folder.filePath(QString::fromUtf8(GetParam()));
    const ProcessRun run =
        runSheets({"--pattern", "3", "--sheets", "2", "--answers", "-o", output});
    // Status 1 marks a write failure, apart from status 2 for bad arguments.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.standardOutput.isEmpty());
    EXPECT_TRUE(
        run.standardError.startsWith(QStringLiteral("poratta-keisan-sheets: cannot write ")))
        << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains(output));
    // Exactly one newline, and at the end, means the whole error is one line.
    EXPECT_EQ(run.standardError.count(u'\n'), 1) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.endsWith(u'\n'));
}

INSTANTIATE_TEST_SUITE_P(Outputs, SheetsToolCannotWrite,
                         ::testing::Values("missing/folder/out.pdf",  // no such folder
                                           "plain.txt/out.pdf",       // a file where a folder is
                                           "afolder",                 // a folder in the way
                                           "apipe"));                 // a pipe, never written

}  // namespace

namespace {

// An empty array stands for a file that cannot be opened as well as for an empty one.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the file opened and every byte was written.
bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The code printed at the foot of a page: "コード P2-20-481273-1".
QString codeOnPage(const QString& page) {
    // Takes uppercase letters, digits and hyphens after the label; with no match the capture is an
    // empty string, which fails the prefix check in the test below.
    static const QRegularExpression code(QStringLiteral("コード\\s*([A-Z0-9-]+)"));
    return code.match(page).captured(1);
}

// Each page's problems as "left op right", the answers left out.
QStringList asked(const QString& page) {
    // Leaving the answers out lets a sheet and its key page give the same rows.
    QStringList rows;
    for (const PrintedProblem& p : problemsOnPage(page)) {
        rows << QStringLiteral("%1%2%3").arg(p.left).arg(p.operatorText).arg(p.right);
    }
    return rows;
}

// One line naming the path, exit 1, nothing on standard output.
void expectOneLineRefusal(const ProcessRun& run, const QString& path) {
    // Unlike SheetsToolCannotWrite, any message after the program's prefix is accepted, so other
    // failures such as a full disk can be checked with it.
    EXPECT_EQ(run.exitCode, 1) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardOutput.isEmpty());
    EXPECT_TRUE(run.standardError.startsWith(QStringLiteral("poratta-keisan-sheets: ")))
        << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains(path)) << run.standardError.toStdString();
    EXPECT_EQ(run.standardError.count(u'\n'), 1) << run.standardError.toStdString();
}

}  // namespace

// A teacher finds the code at the foot of last week's sheet 2 and makes it again, key and all.
TEST(SheetsTool, ACodeOnAPageMakesThatSheetAndItsKeyAgain) {
    QTemporaryDir folder;
    const QString set = folder.filePath(QStringLiteral("set.pdf"));
    // Three sheets with keys give six pages; sheet 2 is page index 1 and its key index 3 + 1 = 4.
    ASSERT_EQ(
        runSheets({"--kinds", "0,4,9", "--per-page", "30", "--sheets", "3", "--answers", "-o", set})
            .exitCode,
        0);
    const QStringList pages = pdfPages(set);
    ASSERT_EQ(pages.size(), 6);
    const QString code = codeOnPage(pages[1]);
    // The test expects the chosen kinds 0, 4 and 9 and the 30 problems per page to open the code,
    // and the sheet's number to end it.
    ASSERT_TRUE(code.startsWith(QStringLiteral("K049-30-"))) << pages[1].toStdString();
    EXPECT_TRUE(code.endsWith(QStringLiteral("-2")));
    EXPECT_EQ(codeOnPage(pages[4]), code) << "the key carries its sheet's code";
    EXPECT_EQ(asked(pages[1]).size(), 30);

    const QString again = folder.filePath(QStringLiteral("again.pdf"));
    // The code is passed in lowercase, so the program must accept it in either case; with
    // --answers it writes that one sheet and its key.
    ASSERT_EQ(runSheets({"--code", code.toLower(), "--answers", "-o", again}).exitCode, 0);
    const QStringList remade = pdfPages(again);
    ASSERT_EQ(remade.size(), 2);
    // Text is compared whole, page against page, so problems, order, heading and code must all
    // match.
    EXPECT_EQ(remade[0], pages[1]);
    EXPECT_EQ(remade[1], pages[4]);
}

TEST(SheetsTool, MakesTimesTablesOfChosenTablesInLargePrint) {
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("tables.pdf"));
    // Two sheets of ten problems with keys and a fixed seed give four pages.
    const ProcessRun run = runSheets({"--tables", "7,8", "--per-page", "10", "--sheets", "2",
                                      "--answers", "--seed", "4", "-o", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 4);
    EXPECT_TRUE(withoutBlanks(pages[0]).contains(QStringLiteral("かけ算九九７のだん・８のだん")));
    for (const QString& page : pages) {
        const std::vector<PrintedProblem> problems = problemsOnPage(page);
        ASSERT_EQ(problems.size(), 10u) << page.toStdString();
        const QStringList rows = asked(page);
        // The ten rows of each page must all differ.
        EXPECT_EQ(QSet<QString>(rows.begin(), rows.end()).size(), 10);
        for (const PrintedProblem& p : problems) {
            EXPECT_TRUE(p.left == 7 || p.left == 8) << p.text().toStdString();
            EXPECT_EQ(p.operatorText, QStringLiteral("×"));
        }
    }
    // The first key page is index 2, after both sheets, and its first answer must solve the first
    // problem of the first sheet.
    const PrintedProblem firstAnswered = problemsOnPage(pages[2]).front();
    ASSERT_TRUE(firstAnswered.answer);
    EXPECT_EQ(*firstAnswered.answer, rightAnswer(problemsOnPage(pages[0]).front()));
    EXPECT_TRUE(withoutBlanks(pages[0]).contains(QStringLiteral("組番なまえ")));
    // The score line counts out of 10, matching --per-page.
    EXPECT_TRUE(withoutBlanks(pages[0]).contains(QStringLiteral("／10てん")));
}

TEST(SheetsTool, WritesThePdfToStandardOutputForADash) {
    QTemporaryDir folder;
    QProcess process;
    // Working inside the temporary folder shows whether a file literally named "-" was created
    // instead of writing to standard output.
    process.setWorkingDirectory(folder.path());
    process.start(QStringLiteral(SHEETS_PROGRAM_PATH),
                  {"--divisors", "3,9", "--sheets", "1", "--seed", "1", "-o", "-"});
    ASSERT_TRUE(process.waitForFinished(60'000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QByteArray pdf = process.readAllStandardOutput();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // Trimmed because a line end may follow the end-of-file marker.
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("-"))));
    // pdftotext reads from a file, so the piped bytes are saved first.
    ASSERT_TRUE(writeBytes(folder.filePath(QStringLiteral("piped.pdf")), pdf));
    EXPECT_EQ(asked(pdfPages(folder.filePath(QStringLiteral("piped.pdf")))[0]).size(), 20);
}

TEST(SheetsTool, WritesThroughALinkToARegularFileAndKeepsTheLink) {
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("class-3.pdf"));
    const QString link = folder.filePath(QStringLiteral("this-week.pdf"));
    ASSERT_TRUE(writeBytes(target, "old"));
    // ReadOwner, WriteOwner and ReadGroup make mode 0640, which is checked again after the run.
    ASSERT_TRUE(QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ReadGroup));
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_EQ(runSheets({"--pattern", "4", "--sheets", "1", "-o", link}).exitCode, 0);
    // The link must still be a link, not replaced by a new regular file, and the PDF must land in
    // its target.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(bytesOf(target).startsWith("%PDF-"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u) << "the file keeps its permissions";
}

// A file the user may not write where it is (made read-only, or another user's) is not replaced,
// though the folder would let a new file take its name: told with its reason, with status 1.
TEST(SheetsTool, LeavesAFileTheUserMayNotWriteAsItWas) {
    // Root may write anything: the program then runs as an ordinary user, as a teacher would.
    const bool root = ::geteuid() == 0;
    // When run as root, the child is switched to user 65534 below; otherwise the current user is
    // used.
    const uid_t user = root ? 65534 : ::geteuid();
    struct Case {
        const char* what;
        uid_t owner;
        mode_t mode;
    };
    // One case keeps the user as owner but removes write permission; the other gives the file to
    // another owner with a mode only that owner may write.
    for (const Case& c : {Case{"read-only", user, 0444}, Case{"another user's", 1234, 0644}}) {
        SCOPED_TRACE(c.what);
        // Giving a file to another owner needs root, so that case is skipped otherwise.
        if (c.owner != user && !root) continue;  // only root can give a file away
        QTemporaryDir top;
        // Opening the temporary folder to others lets the lowered child reach the class folder
        // inside it.
        ASSERT_EQ(::chmod(QFile::encodeName(top.path()).constData(), 0755), 0);
        ASSERT_TRUE(QDir(top.path()).mkdir(QStringLiteral("class")));
        const QString folder = top.filePath(QStringLiteral("class"));
        const QString pdf = QDir(folder).filePath(QStringLiteral("sheets.pdf"));
        ASSERT_TRUE(writeBytes(pdf, "old"));
        // The class folder goes to the user, so a new file could be made there; only the file
        // itself is off limits. The test is skipped if ownership cannot be changed.
        if (root && (::chown(QFile::encodeName(folder).constData(), user, user) != 0 ||
                     ::chown(QFile::encodeName(pdf).constData(), c.owner, c.owner) != 0)) {
            GTEST_SKIP() << "files cannot be given to other users here";
        }
        ASSERT_EQ(::chmod(QFile::encodeName(pdf).constData(), c.mode), 0);

        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A C locale keeps the system's reason in English, so the exact "Permission denied" text
        // below can match.
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        process.setProcessEnvironment(environment);
        if (root) {
            // The modifier runs in the child before the program starts; groups and group id go
            // first because after setuid the child could no longer change them, and exit status
            // 125 marks a failed switch.
            process.setChildProcessModifier([user] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0) {
                    ::_exit(125);
                }
            });
        }
        process.start(QStringLiteral(SHEETS_PROGRAM_PATH),
                      {"--pattern", "2", "--sheets", "1", "-o", pdf});
        ASSERT_TRUE(process.waitForFinished(120'000));
        const QString told = QString::fromUtf8(process.readAllStandardError());
        EXPECT_EQ(process.exitCode(), 1) << told.toStdString();
        // The message names the path and the system's reason on one line.
        EXPECT_TRUE(told.contains(QStringLiteral("poratta-keisan-sheets: cannot write %1: "
                                                 "Permission denied\n")
                                      .arg(pdf)))
            << told.toStdString();
        EXPECT_EQ(bytesOf(pdf), "old");
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(pdf).constData(), &info), 0);
        EXPECT_EQ(info.st_uid, c.owner);
        // 07777 also compares the set-id and sticky bits, so the mode must come through exactly.
        EXPECT_EQ(info.st_mode & 07777, c.mode);
        // Hidden files are listed too, so a temporary file left beside the PDF would show here.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("sheets.pdf")});
    }
}

// A disk that fills up while the PDF is written: told in one line with status 1, the old file
// whole, no half-written file beside it.
TEST(SheetsTool, AFullDiskIsToldAndLeavesTheOldFileWhole) {
    QTemporaryDir folder;
    const QString mountPoint = folder.filePath(QStringLiteral("small"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("small")));
    SmallDisk disk(mountPoint, 256);
    // The test is skipped, with SmallDisk's reason, when the small disk cannot be mounted.
    if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
    const QString old = QDir(mountPoint).filePath(QStringLiteral("sheets.pdf"));
    const QByteArray oldBytes(3000, 'o');
    // The old file is written before the disk is filled, so it exists whole before the run.
    ASSERT_TRUE(writeBytes(old, oldBytes));
    disk.fill(1);  // room for a page: far less than a PDF of sheets
    const ProcessRun run =
        runSheets({"--pattern", "110", "--sheets", "2", "--answers", "--seed", "1", "-o", old});
    expectOneLineRefusal(run, old);
    EXPECT_EQ(bytesOf(old), oldBytes);
    // Apart from .filler, which the test drops from the list, only the old file may remain on the
    // disk.
    QStringList left = QDir(mountPoint).entryList(QDir::Files | QDir::Hidden | QDir::System);
    left.removeAll(QStringLiteral(".filler"));
    EXPECT_EQ(left, QStringList{QStringLiteral("sheets.pdf")});

    // A new file on the full disk: nothing at all is left.
    const QString fresh = QDir(mountPoint).filePath(QStringLiteral("new.pdf"));
    expectOneLineRefusal(runSheets({"--pattern", "2", "--sheets", "1", "-o", fresh}), fresh);
    // On refusal the new path must not exist at all, not even empty.
    EXPECT_FALSE(QFile::exists(fresh));
}

TEST(SheetsTool, SpeaksJapaneseInAJapaneseLocaleAndEnglishOtherwise) {
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("no/such/folder/out.pdf"));
    for (const auto& [lang, words] : std::vector<std::pair<QString, QString>>{
             {"ja_JP.UTF-8", "書きこめません"}, {"C.UTF-8", "cannot write"}}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // LC_ALL and LC_MESSAGES take precedence over LANG, so both are removed for LANG to choose
        // the language.
        environment.remove(QStringLiteral("LC_ALL"));
        environment.remove(QStringLiteral("LC_MESSAGES"));
        environment.insert(QStringLiteral("LANG"), lang);
        const ProcessRun cannot =
            runProcess(QStringLiteral(SHEETS_PROGRAM_PATH),
                       {"--pattern", "2", "--sheets", "1", "-o", missing}, environment);
        EXPECT_EQ(cannot.exitCode, 1);
        EXPECT_TRUE(cannot.standardError.contains(words)) << cannot.standardError.toStdString();
        const ProcessRun bad =
            runProcess(QStringLiteral(SHEETS_PROGRAM_PATH),
                       {"--pattern", "2", "--sheets", "0", "-o", missing}, environment);
        EXPECT_EQ(bad.exitCode, 2);
        EXPECT_EQ(bad.standardError.contains(QStringLiteral("整数にしてください")),
                  lang.startsWith(QStringLiteral("ja")))
            << bad.standardError.toStdString();
    }
}

TEST(SheetsTool, TellsItsVersion) {
    const ProcessRun run = runSheets({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.standardOutput.startsWith(QStringLiteral("poratta-keisan-sheets ")));
    // The version is a single line on standard output.
    EXPECT_EQ(run.standardOutput.count(u'\n'), 1);
}

// The window without a display: one line and status 1, not Qt's abort.
TEST(SheetsTool, WindowWithoutADisplaySaysSoInOneLine) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // With no arguments the program opens its window, which here has no display to use.
    const ProcessRun run = runProcess(QStringLiteral(SHEETS_PROGRAM_PATH), {}, environment);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.standardError.startsWith(QStringLiteral("poratta-keisan-sheets: ")))
        << run.standardError.toStdString();
    EXPECT_EQ(run.standardError.count(u'\n'), 1) << run.standardError.toStdString();
}
