// SPDX-License-Identifier: GPL-3.0-or-later

// poratta-keisan-sheets --review, run as a teacher would on a class folder whose record holds a
// few made-up tests: the PDF it writes begins with the facts the class missed most.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <vector>

#include "SheetsToolRun.h"
#include "domain/AttemptRecord.h"
#include "storage/AttemptLog.h"

using namespace sheettest;

namespace {

using domain::Fact;
using domain::Operation;

// One problem of a made-up test, and whether the pupil answered it right.
struct Asked {
    Fact fact;
    bool right;
};

// The right answer to a fact, worked out from its operation. Divide uses integer division, so 7 /
// 2 would give 3. The final return is reached only for an operation outside the four cases.
int answerOf(const Fact& fact) {
    switch (fact.operation) {
        case Operation::Plus:
            return fact.left + fact.right;
        case Operation::Minus:
            return fact.left - fact.right;
        case Operation::Times:
            return fact.left * fact.right;
        case Operation::Divide:
            return fact.left / fact.right;
    }
    return 0;
}

// A test of ten problems: the ones given, then times-table problems answered right.
domain::Attempt madeUpTest(const QString& pupil, int patternNo, int minute,
                           const std::vector<Asked>& asked) {
    domain::Attempt attempt;
    attempt.date = QDate(2026, 11, 20);
    attempt.time = QTime(10, minute);
    attempt.pupil = pupil;
    attempt.patternNo = patternNo;
    attempt.timeLimitMinutes = 3;
    // Slots past the given problems hold 2 × i, where i is the slot's index, all answered right.
    // With two problems given, slot 2 holds 2 × 2 and slot 9 holds 2 × 9.
    for (std::size_t i = 0; i < attempt.problems.size(); ++i) {
        const Fact fact =
            i < asked.size() ? asked[i].fact : Fact{2, Operation::Times, static_cast<int>(i)};
        const int answer = answerOf(fact);
        const bool right = i < asked.size() ? asked[i].right : true;
        // A wrong answer is stored as no entered answer at all, and each one adds a miss.
        attempt.problems[i] = {fact, answer, right ? domain::EnteredAnswer(answer) : std::nullopt};
        if (!right) ++attempt.misses;
    }
    // Ten points for each problem not missed: two misses give 10 × 8 = 80.
    attempt.score = 10 * (10 - attempt.misses);
    attempt.secondsUsed = 95;
    return attempt;
}

const Fact kSevenEights{7, Operation::Times, 8};
const Fact kSixNines{6, Operation::Times, 9};
const Fact kCarry{47, Operation::Plus, 8};

// Hana missed 7 x 8 three times and 6 x 9 once in the times tables; Ken missed 47 + 8 twice
// with a carry and 7 x 8 once in the mix of everything; Sora missed nothing.
class ReviewSheetsTool : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(QDir(folder_.path()).mkpath(QStringLiteral("class")));
        const storage::AttemptLog log(classFolder());
        // Across all seven tests, 7 × 8 is missed four times (three by "hana", once by "ken"), 47
        // + 8 twice and 6 × 9 once. The tests below expect this order of counts at the head of a
        // class sheet.
        for (const domain::Attempt& test : {
                 madeUpTest("hana", 10, 1, {{kSevenEights, false}, {kSixNines, false}}),
                 madeUpTest("hana", 10, 2, {{kSevenEights, false}, {kSixNines, true}}),
                 madeUpTest("hana", 10, 3, {{kSixNines, true}, {kSevenEights, false}}),
                 madeUpTest("ken", 2, 4, {{kCarry, false}}),
                 madeUpTest("ken", 2, 5, {{kCarry, false}}),
                 madeUpTest("ken", 110, 6, {{kSevenEights, false}, {kCarry, true}}),
                 madeUpTest("sora", 10, 7, {{kSevenEights, true}, {kSixNines, true}}),
             }) {
            // The streamed reason comes from a second call to record, made only when the first
            // call fails.
            ASSERT_TRUE(log.record(test).recorded) << log.record(test).problem.toStdString();
        }
    }

    // The record folder the tool is pointed at with --data-dir. Each test starts from a fresh
    // temporary folder.
    QString classFolder() const { return folder_.filePath(QStringLiteral("class")); }
    QString path(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }

    // English messages; neither the user's saved class folder nor the variable's.
    QProcessEnvironment environment() const {
        // The C locale without LC_ALL or LC_MESSAGES gives English messages, which the tests match
        // word for word. The config and data homes point into the temporary folder, so no class
        // folder saved by the user is found. The variable is removed, so each test chooses the
        // folder itself.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("LC_ALL"));
        environment.remove(QStringLiteral("LC_MESSAGES"));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        environment.remove(QStringLiteral("PORATTA_KEISAN_DATA_DIR"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), path("data"));
        return environment;
    }

    // Every run gets --review ahead of the given arguments. review uses the prepared environment;
    // reviewIn lets a test pass its own.
    ProcessRun review(const QStringList& arguments) const {
        return reviewIn(environment(), arguments);
    }
    ProcessRun reviewIn(const QProcessEnvironment& environment,
                        const QStringList& arguments) const {
        return runProcess(QStringLiteral(SHEETS_PROGRAM_PATH),
                          QStringList{QStringLiteral("--review")} + arguments, environment);
    }

    QTemporaryDir folder_;
};

Fact factOf(const PrintedProblem& problem) {
    // Reads the printed operator back into an operation. Any sign other than the three compared is
    // taken as Divide.
    const auto operation = problem.operatorText == QStringLiteral("\uFF0B")   ? Operation::Plus
                           : problem.operatorText == QStringLiteral("\uFF0D") ? Operation::Minus
                           : problem.operatorText == QStringLiteral("\u00D7") ? Operation::Times
                                                                              : Operation::Divide;
    return {problem.left, operation, problem.right};
}

std::vector<Fact> factsOnPage(const QString& page) {
    std::vector<Fact> facts;
    // The facts come in the order the page prints its problems, so they can be compared by
    // position.
    for (const PrintedProblem& problem : problemsOnPage(page)) facts.push_back(factOf(problem));
    return facts;
}

QString markOnPage(const QString& page) {
    // Captures the digits, a dash and digits that follow "しるし", with blanks allowed between them.
    // If the page has no mark, the result is empty.
    static const QRegularExpression mark(QStringLiteral("しるし\\s*([0-9]+-[0-9]+)"));
    return mark.match(page).captured(1);
}

TEST_F(ReviewSheetsTool, MakesSheetsOfWhatTheClassMissedMostWithTheirKey) {
    const QString pdf = path("review.pdf");
    const ProcessRun run = review(
        {"--data-dir", classFolder(), "--sheets", "2", "--answers", "--seed", "5", "-o", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.isEmpty()) << run.standardError.toStdString();
    const QStringList pages = pdfPages(pdf);
    // Two sheets with --answers give four pages: first the two sheets, then their two keys. So the
    // key of sheet s is pages[2 + s].
    ASSERT_EQ(pages.size(), 4);
    const std::vector<Fact> mostMissedFirst{kSevenEights, kCarry, kSixNines};
    for (int sheet = 0; sheet < 2; ++sheet) {
        SCOPED_TRACE(sheet + 1);
        const QString& page = pages[sheet];
        const QString& key = pages[2 + sheet];
        EXPECT_TRUE(withoutBlanks(page).contains(QStringLiteral("ふくしゅう")));
        EXPECT_FALSE(page.contains(QStringLiteral("コード"))) << page.toStdString();
        EXPECT_FALSE(markOnPage(page).isEmpty()) << page.toStdString();
        EXPECT_EQ(markOnPage(key), markOnPage(page)) << "the key carries its sheet's mark";
        // The mark ends in the sheet's number, so sheet 1 ends in "-1".
        EXPECT_TRUE(markOnPage(page).endsWith(QStringLiteral("-%1").arg(sheet + 1)));

        const std::vector<Fact> facts = factsOnPage(page);
        ASSERT_EQ(facts.size(), 20u) << page.toStdString();
        // The first three problems are the facts missed most, in order of their counts 4, 2 and 1.
        EXPECT_TRUE(std::equal(mostMissedFirst.begin(), mostMissedFirst.end(), facts.begin()));
        const std::vector<PrintedProblem> answered = problemsOnPage(key);
        ASSERT_EQ(answered.size(), 20u) << key.toStdString();
        for (std::size_t i = 0; i < answered.size(); ++i) {
            EXPECT_EQ(factOf(answered[i]), facts[i]);
            ASSERT_TRUE(answered[i].answer);
            // Every problem on the key has an answer, and that answer is the right one for the
            // printed problem.
            EXPECT_EQ(*answered[i].answer, rightAnswer(answered[i]));
        }
    }
    // Both sheets come from one seed, but each is filled on its own, so their problems differ.
    EXPECT_NE(factsOnPage(pages[0]), factsOnPage(pages[1])) << "each sheet its own fill";
}

TEST_F(ReviewSheetsTool, OfOnePupilHoldsOnlyWhatThatPupilMissed) {
    const QString pdf = path("ken.pdf");
    const ProcessRun run = review({"--data-dir", classFolder(), "--pupil", "ken", "--sheets", "1",
                                   "--per-page", "10", "-o", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    const std::vector<PrintedProblem> problems = problemsOnPage(pages[0]);
    // With --per-page 10 the single sheet holds ten problems. Without --answers, none of them
    // carries an answer.
    ASSERT_EQ(problems.size(), 10u);
    // Ken's two misses lead the sheet, in Ken's order (the class's would put 7 × 8 first and
    // Hana's 6 × 9 with it). The rest is filled with problems drawn at random from the same
    // patterns, where 6 × 9 may come up as any other.
    EXPECT_EQ(factOf(problems[0]), kCarry);
    EXPECT_EQ(factOf(problems[1]), kSevenEights);
    for (const PrintedProblem& problem : problems) EXPECT_FALSE(problem.answer);
}

TEST_F(ReviewSheetsTool, WritesToStandardOutputForADash) {
    QProcess process;
    process.setProcessEnvironment(environment());
    // A dash for -o sends the PDF to standard output and writes no file. The run gets up to 60
    // seconds.
    process.start(QStringLiteral(SHEETS_PROGRAM_PATH), {"--review", "--data-dir", classFolder(),
                                                        "--sheets", "1", "--seed", "2", "-o", "-"});
    ASSERT_TRUE(process.waitForFinished(60'000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QByteArray pdf = process.readAllStandardOutput();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    QFile piped(path("piped.pdf"));
    // The piped bytes are saved to a file so the same page reader can check that the most missed
    // fact comes first.
    ASSERT_TRUE(piped.open(QIODevice::WriteOnly));
    piped.write(pdf);
    piped.close();
    EXPECT_EQ(factsOnPage(pdfPages(path("piped.pdf")).value(0)).front(), kSevenEights);
}

// Without --data-dir the folder is found as the pupil program finds it; --data-dir comes first.
TEST_F(ReviewSheetsTool, ReadsTheFolderThePupilProgramUses) {
    QProcessEnvironment byVariable = environment();
    // With the variable alone, the tool reads the class folder, and the most missed fact leads the
    // sheet.
    byVariable.insert(QStringLiteral("PORATTA_KEISAN_DATA_DIR"), classFolder());
    const ProcessRun run = reviewIn(byVariable, {"--sheets", "1", "-o", path("variable.pdf")});
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_EQ(factsOnPage(pdfPages(path("variable.pdf")).value(0)).front(), kSevenEights);

    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("empty")));
    QProcessEnvironment elsewhere = environment();
    // Here the variable names an empty folder, but --data-dir names the class folder. 7 × 8 still
    // leading shows --data-dir was read.
    elsewhere.insert(QStringLiteral("PORATTA_KEISAN_DATA_DIR"), path("empty"));
    const ProcessRun given = reviewIn(
        elsewhere, {"--data-dir", classFolder(), "--sheets", "1", "-o", path("given.pdf")});
    ASSERT_EQ(given.exitCode, 0) << given.standardError.toStdString();
    EXPECT_EQ(factsOnPage(pdfPages(path("given.pdf")).value(0)).front(), kSevenEights);
}

// Nothing to review: one line says why, status 1, and nothing is written.
struct NothingToReview {
    const char* name;
    QStringList arguments;  // CLASS, EMPTY and SPOILT stand for the folders
    const char* reason;

    friend void PrintTo(const NothingToReview& c, std::ostream* out) { *out << c.name; }
};

class ReviewSheetsToolRefuses : public ReviewSheetsTool,
                                public ::testing::WithParamInterface<NothingToReview> {};

TEST_P(ReviewSheetsToolRefuses, InOneLineWithStatus1AndWritesNothing) {
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("empty")));
    // A file where the folder of the records should be.
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("spoilt")));
    // An empty file named "records" stands where the records folder of "spoilt" would be.
    QFile notAFolder(path("spoilt/records"));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    const QString pdf = path("out.pdf");
    QStringList arguments;
    for (const QString& argument : GetParam().arguments) {
        // The placeholders CLASS, EMPTY and SPOILT become the real paths; every other argument
        // passes as given.
        arguments << (argument == QStringLiteral("CLASS")    ? classFolder()
                      : argument == QStringLiteral("EMPTY")  ? path("empty")
                      : argument == QStringLiteral("SPOILT") ? path("spoilt")
                                                             : argument);
    }
    const ProcessRun run = review(arguments + QStringList{"--sheets", "1", "-o", pdf});
    EXPECT_EQ(run.exitCode, 1);
    // A refusal prints nothing on standard output and one line on standard error, carrying the
    // tool's prefix and the case's reason. No PDF is left behind.
    EXPECT_TRUE(run.standardOutput.isEmpty());
    EXPECT_TRUE(run.standardError.startsWith(QStringLiteral("poratta-keisan-sheets: ")))
        << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains(QString::fromUtf8(GetParam().reason)))
        << run.standardError.toStdString();
    EXPECT_EQ(run.standardError.count(u'\n'), 1) << run.standardError.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

// Pupil "sora" has one test with no miss, hence "the 1 tests". When the folder does not exist, the
// reason names its records folder.
INSTANTIATE_TEST_SUITE_P(
    Records, ReviewSheetsToolRefuses,
    ::testing::Values(
        NothingToReview{"NothingMissed",
                        {"--data-dir", "CLASS", "--pupil", "sora"},
                        "nothing was missed in the 1 tests"},
        NothingToReview{"NoSuchPupil",
                        {"--data-dir", "CLASS", "--pupil", "yuki"},
                        "no tests of yuki are recorded"},
        NothingToReview{"NoRecordAtAll", {"--data-dir", "EMPTY"}, "no tests are recorded"},
        NothingToReview{"NoSuchFolder",
                        {"--data-dir", "/nonexistent/class"},
                        "no tests are recorded in /nonexistent/class/records"},
        NothingToReview{"RecordsNoFolder", {"--data-dir", "SPOILT"}, "records: Not a directory"}),
    [](const ::testing::TestParamInfo<NothingToReview>& info) { return info.param.name; });

TEST_F(ReviewSheetsTool, AnUnwritableOutputIsToldWithStatus1) {
    // The output's parent folders do not exist, so writing fails. The tool exits with status 1 and
    // one error line.
    const QString missing = path("no/such/folder/review.pdf");
    const ProcessRun run = review({"--data-dir", classFolder(), "--sheets", "1", "-o", missing});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(
        run.standardError.startsWith(QStringLiteral("poratta-keisan-sheets: cannot write ")))
        << run.standardError.toStdString();
    EXPECT_EQ(run.standardError.count(u'\n'), 1) << run.standardError.toStdString();
}

// A damaged line costs only itself: the sheets are made of the rest, and the teacher is told.
TEST_F(ReviewSheetsTool, LeavesOutADamagedLineAndSaysSo) {
    QFile record(storage::AttemptLog(classFolder()).fileOf(QStringLiteral("ken")));
    ASSERT_TRUE(record.open(QIODevice::Append));
    // Appends a line to the record file of "ken" that the tool must count as damaged.
    record.write("2026-11-20 10:0,ken,cut short by a power\r\n");
    record.close();
    const QString pdf = path("damaged.pdf");
    const ProcessRun run = review({"--data-dir", classFolder(), "--sheets", "1", "-o", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    // Exactly one damaged line is reported, and the tool still exits with status 0. The sheet
    // still leads with 7 × 8, so the record's other lines were read.
    EXPECT_EQ(run.standardError,
              QStringLiteral("poratta-keisan-sheets: 1 damaged lines of the record were left "
                             "out\n"));
    EXPECT_EQ(factsOnPage(pdfPages(pdf).value(0)).front(), kSevenEights);
}

}  // namespace
