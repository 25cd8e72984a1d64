// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QSet>

#include "domain/Patterns.h"
#include "print/SheetPrinting.h"
#include "sheets/SheetCommandLine.h"
#include "worksheets/PracticeSheet.h"
#include "worksheets/RecipeTitle.h"
#include "worksheets/SheetCode.h"

namespace sheets {
namespace {

using domain::MessageLanguage;
using print::documentPages;
using print::pagesToPrint;
using print::PrintChoice;
using print::SheetPage;
using print::SheetSide;

// A problem's printed row, for example "37 ＋ 3 ＝". The tests compare these rows to find repeats
// and differences.
QString rowOf(const worksheets::SheetProblem& problem) {
    return worksheets::problemText(problem.shown);
}

QStringList rowsOf(const worksheets::PracticeSheet& sheet) {
    QStringList rows;
    for (const worksheets::SheetProblem& problem : sheet.problems) rows << rowOf(problem);
    return rows;
}

// A recipe that picks a problem pattern by number, with 20 problems per page unless told
// otherwise.
worksheets::SheetRecipe patternRecipe(
    int patternNo, worksheets::ProblemsPerPage perPage = worksheets::ProblemsPerPage::Twenty) {
    worksheets::SheetRecipe recipe;
    recipe.patternNo = patternNo;
    recipe.perPage = perPage;
    return recipe;
}

// A recipe for a sheet kind plus its chosen tables, divisors or kinds. Later tests expect the
// choices in ascending order with no repeats.
worksheets::SheetRecipe choiceRecipe(
    worksheets::SheetKind kind, std::vector<int> choices,
    worksheets::ProblemsPerPage perPage = worksheets::ProblemsPerPage::Twenty) {
    worksheets::SheetRecipe recipe;
    recipe.kind = kind;
    recipe.choices = std::move(choices);
    recipe.perPage = perPage;
    return recipe;
}

// The title names each chosen table or divisor. For a mix it names the kinds, and choice 11 alone
// gives just the division title.
TEST(SheetTitles, NameTheChosenTablesDivisorsAndKinds) {
    EXPECT_EQ(worksheets::recipeTitle(choiceRecipe(worksheets::SheetKind::TimesTables, {7, 8})),
              QStringLiteral("かけ算九九　７のだん・８のだん"));
    EXPECT_EQ(worksheets::recipeTitle(choiceRecipe(worksheets::SheetKind::Division, {3})),
              QStringLiteral("わり算　３で　わる"));
    EXPECT_EQ(worksheets::recipeTitle(choiceRecipe(worksheets::SheetKind::KindMix, {2, 3, 8})),
              QStringLiteral("まぜて　くりあがり・くりさがり・２けたの　たしざん"));
    EXPECT_EQ(worksheets::recipeTitle(choiceRecipe(worksheets::SheetKind::KindMix, {11})),
              QStringLiteral("わり算"));
}

// Every pattern offers at least 36 different problems, so no sheet repeats one: not in a
// column, not across the two columns, at every number of problems per page.
TEST(PracticeSheets, NeverRepeatAProblemForAnyPatternOverManySeeds) {
    for (const int patternNo : domain::kPatternNumbers) {
        for (const worksheets::ProblemsPerPage perPage :
             {worksheets::ProblemsPerPage::Ten, worksheets::ProblemsPerPage::Twenty,
              worksheets::ProblemsPerPage::Thirty}) {
            // Twenty per page gets 300 seeds and the other two sizes get 60, so each pattern is
            // checked on 420 sheets.
            const int seeds = perPage == worksheets::ProblemsPerPage::Twenty ? 300 : 60;
            for (int seed = 0; seed < seeds; ++seed) {
                const worksheets::PracticeSheet sheet = worksheets::makePracticeSheet(
                    patternRecipe(patternNo, perPage), seed, 1 + seed % 5);
                const QStringList rows = rowsOf(sheet);
                // problemCount is the number of rows a sheet holds: 20 for Twenty, as the test of
                // chosen tables below also expects.
                ASSERT_EQ(rows.size(), worksheets::problemCount(perPage));
                // A set is only as large as the list when no two rows match. On failure the
                // message gives the pattern, the seed and every row joined by '|'.
                ASSERT_EQ(QSet<QString>(rows.begin(), rows.end()).size(), rows.size())
                    << "pattern " << patternNo << " seed " << seed << ": "
                    << rows.join(u'|').toStdString();
            }
        }
    }
}

// Same seed and same sheet number give the same rows, and changing either one gives different
// rows. This is what lets a sheet code remake its sheet.
TEST(PracticeSheets, RepeatForASeedAndDifferForAnotherSeedOrSheet) {
    const worksheets::SheetRecipe recipe = patternRecipe(8);
    EXPECT_EQ(rowsOf(worksheets::makePracticeSheet(recipe, 5, 1)),
              rowsOf(worksheets::makePracticeSheet(recipe, 5, 1)));
    EXPECT_NE(rowsOf(worksheets::makePracticeSheet(recipe, 5, 1)),
              rowsOf(worksheets::makePracticeSheet(recipe, 6, 1)));
    EXPECT_NE(rowsOf(worksheets::makePracticeSheet(recipe, 5, 1)),
              rowsOf(worksheets::makePracticeSheet(recipe, 5, 2)));
}

// What a code remakes: sheet 3 made alone is sheet 3 of the set, with the same key.
TEST(PracticeSheets, OneSheetOfASetIsMadeAgainAloneFromItsCode) {
    // The set uses seed 424242, starts at sheet 1 and holds four sheets, so index 2 is sheet 3.
    const worksheets::SheetSet set{choiceRecipe(worksheets::SheetKind::KindMix, {0, 5, 10}), 424242,
                                   1, 4};
    const std::vector<worksheets::PracticeSheet> sheets = worksheets::makePracticeSheets(set);
    ASSERT_EQ(sheets.size(), 4u);
    // The code text of sheet 3 is parsed back. Its recipe, seed and sheet number must be enough to
    // remake the same problems and answers.
    const auto code = worksheets::parseSheetCode(worksheets::sheetCodeText(sheets[2]));
    ASSERT_TRUE(code);
    const worksheets::PracticeSheet again =
        worksheets::makePracticeSheet(code->recipe, code->seed, code->sheetNumber);
    EXPECT_EQ(again.sheetNumber, 3);
    ASSERT_EQ(again.problems.size(), sheets[2].problems.size());
    for (std::size_t i = 0; i < again.problems.size(); ++i) {
        EXPECT_EQ(again.problems[i].shown, sheets[2].problems[i].shown);
        EXPECT_EQ(again.problems[i].answer, sheets[2].problems[i].answer);
    }
}

// Each chosen table or divisor offers 9 facts, for example 3×1 to 3×9, or 3÷3 to 27÷3.
TEST(PracticeSheets, OfChosenTablesAskOnlyThoseAndDealEachBeforeAnyComesAgain) {
    for (const auto& [kind, choices] :
         std::vector<std::pair<worksheets::SheetKind, std::vector<int>>>{
             {worksheets::SheetKind::TimesTables, {7, 8}},
             {worksheets::SheetKind::TimesTables, {1}},
             {worksheets::SheetKind::Division, {3, 9}},
             {worksheets::SheetKind::Division, {6}}}) {
        for (int seed = 0; seed < 30; ++seed) {
            const worksheets::PracticeSheet sheet =
                worksheets::makePracticeSheet(choiceRecipe(kind, choices), seed, 1);
            ASSERT_EQ(sheet.problems.size(), 20u);
            // pool counts the distinct facts on offer: 18 for {7, 8}, 9 for {1}. The first pool
            // rows must all differ before any fact comes back.
            const int pool = 9 * static_cast<int>(choices.size());
            QSet<QString> firstRound;
            for (int i = 0; i < 20; ++i) {
                const worksheets::SheetProblem& p = sheet.problems[static_cast<std::size_t>(i)];
                const int left = p.shown.leftText.toInt();
                const int right = p.shown.rightText.toInt();
                if (kind == worksheets::SheetKind::TimesTables) {
                    EXPECT_EQ(p.shown.operatorText, QStringLiteral("×"));
                    EXPECT_TRUE(std::count(choices.begin(), choices.end(), left));
                    // For times tables, the left number is a chosen table, the right number is 1
                    // to 9, and the answer is their product.
                    EXPECT_TRUE(right >= 1 && right <= 9);
                    EXPECT_EQ(p.answer, left * right);
                } else {
                    EXPECT_EQ(p.shown.operatorText, QStringLiteral("÷"));
                    EXPECT_TRUE(std::count(choices.begin(), choices.end(), right));
                    // For division, the right number is a chosen divisor, the division comes out
                    // even, and the quotient is 1 to 9.
                    EXPECT_EQ(left % right, 0);
                    EXPECT_EQ(p.answer, left / right);
                    EXPECT_TRUE(p.answer >= 1 && p.answer <= 9);
                }
                if (i < pool) firstRound.insert(rowOf(p));
            }
            // With {7, 8}, the 18 first rows are distinct and the last two repeat. With {1}, only
            // the first 9 rows have to be distinct.
            EXPECT_EQ(firstRound.size(), std::min(pool, 20));
        }
    }
}

TEST(PracticeSheets, OfAMixAskOnlyTheChosenKinds) {
    // Kinds 6 and 11: whole hundreds added, and division; nothing else.
    QSet<QString> operators;
    for (int seed = 0; seed < 50; ++seed) {
        const worksheets::PracticeSheet sheet = worksheets::makePracticeSheet(
            choiceRecipe(worksheets::SheetKind::KindMix, {6, 11}), seed, 1);
        const QStringList rows = rowsOf(sheet);
        // Every sheet of the mix holds 20 distinct rows.
        EXPECT_EQ(QSet<QString>(rows.begin(), rows.end()).size(), 20);
        for (const worksheets::SheetProblem& p : sheet.problems) {
            operators.insert(p.shown.operatorText);
            if (p.shown.operatorText == QStringLiteral("＋")) {
                // The fullwidth plus marks the addition kind, whose two numbers must both be whole
                // hundreds.
                EXPECT_EQ(p.shown.leftText.toInt() % 100, 0);
                EXPECT_EQ(p.shown.rightText.toInt() % 100, 0);
            } else {
                EXPECT_EQ(p.shown.operatorText, QStringLiteral("÷"));
            }
        }
    }
    // Across the 50 seeds both operators appear, so neither chosen kind is dropped.
    EXPECT_EQ(operators.size(), 2);
}

TEST(PracticeSheets, AreNotMadeForWhatCannotBeDrawn) {
    // Each of these recipes is refused: patterns 12 and -1 lie outside 0..11 and 101..110, the
    // tables are empty or 0, the divisor is 10, the kind is 12, and the kinds {3, 2} are not in
    // ascending order.
    for (const worksheets::SheetRecipe& recipe :
         {patternRecipe(12), patternRecipe(-1),
          choiceRecipe(worksheets::SheetKind::TimesTables, {}),
          choiceRecipe(worksheets::SheetKind::TimesTables, {0}),
          choiceRecipe(worksheets::SheetKind::Division, {10}),
          choiceRecipe(worksheets::SheetKind::KindMix, {12}),
          choiceRecipe(worksheets::SheetKind::KindMix, {3, 2})}) {
        EXPECT_FALSE(worksheets::isValidRecipe(recipe));
        // An invalid recipe yields no sheets at all, even when three are asked for.
        EXPECT_TRUE(worksheets::makePracticeSheets({recipe, 1, 1, 3}).empty());
    }
}

TEST(PracticeSheets, PrintAProblemUpToTheEqualsSign) {
    // The left number, the operator and the right number are joined by single spaces, and " ＝" is
    // added; the answer is never printed.
    EXPECT_EQ(worksheets::problemText(
                  {QStringLiteral("37"), QStringLiteral("\uFF0B"), QStringLiteral("3")}),
              QStringLiteral("37 ＋ 3 ＝"));
}

TEST(SheetCodes, ReadBackWhatTheyWrite) {
    struct Case {
        worksheets::SheetRecipe recipe;
        std::uint64_t seed;
        int sheet;
        const char* text;
    };
    // A code is a letter (P pattern, T tables, D division, K kinds) with its number or choices,
    // then the problems per page, the seed and the sheet number, joined by dashes. Choice 11 is
    // written as B, and the seed can reach the largest 64-bit value.
    const std::vector<Case> cases = {
        {patternRecipe(2), 481273, 1, "P2-20-481273-1"},
        {patternRecipe(110, worksheets::ProblemsPerPage::Thirty), 0, 100, "P110-30-0-100"},
        {choiceRecipe(worksheets::SheetKind::TimesTables, {7, 8}, worksheets::ProblemsPerPage::Ten),
         5, 2, "T78-10-5-2"},
        {choiceRecipe(worksheets::SheetKind::Division, {3, 9}), 18446744073709551615ULL, 7,
         "D39-20-18446744073709551615-7"},
        {choiceRecipe(worksheets::SheetKind::KindMix, {2, 3, 8, 11}), 5, 1, "K238B-20-5-1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(worksheets::sheetCodeText(c.recipe, c.seed, c.sheet), QString::fromUtf8(c.text));
        // Parsing ignores the spaces around the code and accepts lower case.
        const auto read = worksheets::parseSheetCode(QStringLiteral("  %1 ").arg(c.text).toLower());
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(read->recipe, c.recipe);
        EXPECT_EQ(read->seed, c.seed);
        EXPECT_EQ(read->sheetNumber, c.sheet);
    }
}

TEST(SheetCodes, RefuseWhatNamesNoSheet) {
    // Refused codes: empty, too few or too many parts, pattern 12, 25 per page, sheet 0 or 101, a
    // seed that is not digits, negative or past the 64-bit maximum, table 0, a repeated or
    // descending table, no divisor, an unknown kind letter and an unknown leading letter.
    for (const char* bad :
         {"", "P2", "P2-20-1", "P12-20-1-1", "P2-25-1-1", "P2-20-1-0", "P2-20-1-101", "P2-20-x-1",
          "P2-20--1-1", "T0-20-1-1", "T77-20-1-1", "T87-20-1-1", "D-20-1-1", "KC-20-1-1",
          "X2-20-1-1", "P2-20-18446744073709551616-1", "P2-20-1-1-1"}) {
        EXPECT_FALSE(worksheets::parseSheetCode(QString::fromUtf8(bad))) << bad;
    }
}

TEST(SheetCommandLine, ReadsTheNewSheetsAndTheCode) {
    // "8,7" is read as tables {7, 8}, so the command line sorts its choices, while a recipe must
    // already be sorted.
    const ParsedCommandLine tables = parseSheetCommandLine(
        {"--tables", "8,7", "--sheets", "2", "--per-page", "10", "-o", "out.pdf"});
    ASSERT_EQ(tables.verdict, CommandLineVerdict::Make) << tables.problem.toStdString();
    EXPECT_EQ(tables.request.recipe, choiceRecipe(worksheets::SheetKind::TimesTables, {7, 8},
                                                  worksheets::ProblemsPerPage::Ten));
    EXPECT_EQ(tables.request.sheetCount, 2);

    const ParsedCommandLine kinds =
        parseSheetCommandLine({"--kinds", "2,3,8", "--sheets", "1", "-o", "-"});
    ASSERT_EQ(kinds.verdict, CommandLineVerdict::Make);
    EXPECT_EQ(kinds.request.recipe, choiceRecipe(worksheets::SheetKind::KindMix, {2, 3, 8}));
    // "-o -" asks for the sheets on standard output.
    EXPECT_TRUE(kinds.request.toStandardOutput());

    const ParsedCommandLine code =
        parseSheetCommandLine({"--code", "d39-30-77-4", "--answers", "-o", "out.pdf"});
    ASSERT_EQ(code.verdict, CommandLineVerdict::Make);
    EXPECT_EQ(code.request.recipe, choiceRecipe(worksheets::SheetKind::Division, {3, 9},
                                                worksheets::ProblemsPerPage::Thirty));
    EXPECT_EQ(code.request.seed, 77u);
    EXPECT_EQ(code.request.firstSheet, 4);
    EXPECT_EQ(code.request.sheetCount, 1);
    EXPECT_TRUE(code.request.withAnswerKey);

    EXPECT_EQ(parseSheetCommandLine({"--version"}).verdict, CommandLineVerdict::ShowVersion);
}

TEST(SheetCommandLine, ReadsAReviewOfTheClassOrOfOnePupil) {
    struct Case {
        QStringList arguments;
        ReviewRequest review;
    };
    // With no folder and no pupil the review request is left empty. --data-dir fills only the
    // folder and --pupil fills only the pupil, whichever place --pupil takes on the line.
    for (const Case& c : std::vector<Case>{
             {{"--review", "--sheets", "2", "-o", "out.pdf"}, {}},
             {{"--review", "--data-dir", "/srv/class", "--sheets", "2", "-o", "out.pdf"},
              {QStringLiteral("/srv/class"), std::nullopt}},
             {{"--pupil", "hana", "--review", "--sheets", "2", "-o", "out.pdf"},
              {std::nullopt, QStringLiteral("hana")}},
         }) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ParsedCommandLine parsed = parseSheetCommandLine(c.arguments);
        ASSERT_EQ(parsed.verdict, CommandLineVerdict::Make) << parsed.problem.toStdString();
        EXPECT_EQ(parsed.request.review, c.review);
        EXPECT_EQ(parsed.request.recipe.kind, worksheets::SheetKind::Review);
        EXPECT_EQ(parsed.request.sheetCount, 2);
    }
    const ParsedCommandLine large = parseSheetCommandLine(
        {"--review", "--sheets", "1", "--per-page", "10", "--seed", "8", "--answers", "-o", "-"});
    ASSERT_EQ(large.verdict, CommandLineVerdict::Make) << large.problem.toStdString();
    EXPECT_EQ(large.request.recipe.perPage, worksheets::ProblemsPerPage::Ten);
    EXPECT_EQ(large.request.seed, 8u);
    EXPECT_TRUE(large.request.withAnswerKey);
    // A request for a pattern carries no review at all.
    EXPECT_FALSE(parseSheetCommandLine({"--pattern", "2", "--sheets", "1", "-o", "-"})
                     .request.review.has_value());
}

TEST(SheetCommandLine, TellsRefusalsInJapaneseWhenAskedTo) {
    // Table 10 is refused, and the reason is written in Japanese.
    const ParsedCommandLine parsed = parseSheetCommandLine(
        {"--tables", "10", "--sheets", "1", "-o", "out.pdf"}, MessageLanguage::Japanese);
    EXPECT_EQ(parsed.verdict, CommandLineVerdict::Refuse);
    EXPECT_TRUE(parsed.problem.contains(QStringLiteral("コンマでくぎって")))
        << parsed.problem.toStdString();
    EXPECT_TRUE(sheetUsageText(MessageLanguage::Japanese).contains(QStringLiteral("まい数")));
}

// A pattern number the sheets do not know is refused naming the ones they know, in either
// language.
TEST(SheetCommandLine, RefusesAnUnknownPatternNamingTheKnownOnes) {
    struct Case {
        MessageLanguage language;
        const char16_t* refusal;
    };
    // Pattern 12 is refused in both languages with the exact text, which lists the known ranges
    // 0..11 and 101..110.
    for (const Case& c : std::vector<Case>{
             {MessageLanguage::English, u"--pattern must be one of 0..11 or 101..110, not \"12\""},
             {MessageLanguage::Japanese,
              u"--pattern は 0〜11 か 101〜110 にしてください（\"12\" ではなく）"},
         }) {
        const ParsedCommandLine parsed =
            parseSheetCommandLine({"--pattern", "12", "--sheets", "1", "-o", "-"}, c.language);
        EXPECT_EQ(parsed.verdict, CommandLineVerdict::Refuse);
        EXPECT_EQ(parsed.problem, QString::fromUtf16(c.refusal));
    }
}

// The print dialog's range picks pages of the document the preview shows (two sheets, then their
// two keys); copies repeat the pupils' sheets, a key in the range comes once, after them.
TEST(PagesToPrint, FollowTheRangeAndCopiesAndKeepKeysOut) {
    const std::vector<worksheets::PracticeSheet> sheets =
        worksheets::makePracticeSheets({patternRecipe(3), 9, 1, 2});
    // With answer keys asked for, the document holds the two sheets and then their two keys, four
    // pages in all.
    const std::vector<SheetPage> document = documentPages(sheets, true);
    ASSERT_EQ(document.size(), 4u);
    auto describe = [](const std::vector<SheetPage>& pages) {
        QString text;
        for (const SheetPage& page : pages) {
            // Each page is written as s or k (sheet or key) followed by its sheet number, for
            // example "s1 s2 k1 k2".
            text += (page.side == SheetSide::AnswerKey ? u'k' : u's') +
                    QString::number(page.sheet->sheetNumber) + u' ';
        }
        return text.trimmed();
    };
    struct Case {
        PrintChoice choice;
        const char* printed;
    };
    // Each choice holds the page ranges, the copies and a flag. With the flag true, copies go set
    // by set (s1 s2 s1 s2); with it false, each page is repeated in place (s1 s1 s2 s2). Pages 2
    // to 3 with 3 copies give s2 three times and k1 once. A range that ends past page 4 stops at
    // k2. Ranges given out of order still put the keys last. Zero copies prints everything once.
    for (const Case& c : std::vector<Case>{
             {{{}, 1, true}, "s1 s2 k1 k2"},
             {{{{1, 2}}, 2, true}, "s1 s2 s1 s2"},
             {{{{1, 2}}, 2, false}, "s1 s1 s2 s2"},
             {{{{2, 3}}, 3, true}, "s2 s2 s2 k1"},
             {{{{3, 4}}, 5, true}, "k1 k2"},
             {{{{4, 9}}, 1, true}, "k2"},
             {{{{4, 4}, {1, 1}}, 2, true}, "s1 s1 k2"},
             {{{}, 0, true}, "s1 s2 k1 k2"},
         }) {
        EXPECT_EQ(describe(pagesToPrint(document, c.choice)), QString::fromUtf8(c.printed))
            << c.printed;
    }
}

}  // namespace
}  // namespace sheets
