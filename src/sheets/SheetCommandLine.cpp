// SPDX-License-Identifier: GPL-3.0-or-later

#include "sheets/SheetCommandLine.h"

#include <QCommandLineParser>
#include <algorithm>

#include "domain/ArgumentSlip.h"
#include "domain/PatternTitles.h"
#include "domain/Patterns.h"
#include "worksheets/RecipeTitle.h"
#include "worksheets/SheetCode.h"

namespace sheets {

using worksheets::parseSheetCode;
using worksheets::problemsPerPageFrom;

using domain::inLanguage;
using domain::MessageLanguage;

namespace {

// Plain decimal digits only: no sign, blank, or base prefix, so "0x10" or "-1" are refused
// instead of being read as something the user did not mean.
std::optional<std::uint64_t> parseDigits(const QString& text) {
    // Twenty digits is the length of the largest 64-bit unsigned value, 18446744073709551615, so
    // longer text cannot fit; a 20-digit text that still overflows is caught by toULongLong below.
    if (text.isEmpty() || text.size() > 20) return std::nullopt;
    // Every character must be an ASCII digit, so "+5", " 5" and "5x" fail here before any
    // conversion.
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
    }
    bool ok = false;
    const std::uint64_t value = text.toULongLong(&ok);
    // ok is false only when the digits overflow 64 bits, as with "99999999999999999999".
    if (!ok) return std::nullopt;
    return value;
}

// "7,8" or "2,3,8": whole numbers from low to high, separated by commas; returned ascending,
// each once.
std::optional<std::vector<int>> parseList(const QString& text, int low, int high) {
    std::vector<int> values;
    // An empty part, as in "7,,8" or a trailing comma, fails in parseDigits, so the whole list is
    // refused.
    for (const QString& part : text.split(u',')) {
        // Trimming lets "7, 8" through; spaces inside a number, as in "1 0", are still refused.
        const auto value = parseDigits(part.trimmed());
        // The bounds are compared as 64-bit values before the cast to int, so a huge number cannot
        // wrap into the allowed range.
        if (!value || *value < static_cast<std::uint64_t>(low) ||
            *value > static_cast<std::uint64_t>(high)) {
            return std::nullopt;
        }
        values.push_back(static_cast<int>(*value));
    }
    // Sorting and dropping repeats turn "8,7,8" into 7 and 8.
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// A refusal carries only the verdict and its one-line problem; the request stays at its defaults.
ParsedCommandLine refuse(const QString& problem) {
    ParsedCommandLine parsed;
    parsed.verdict = CommandLineVerdict::Refuse;
    parsed.problem = problem;
    return parsed;
}

// Used for help and version, which need neither a request nor a problem.
ParsedCommandLine verdictOnly(CommandLineVerdict verdict) {
    ParsedCommandLine parsed;
    parsed.verdict = verdict;
    return parsed;
}

// One set of options per parse: all() registers every one with the parser, whats() lists the five
// that say what the sheets ask (at most one may be given), and reviewOnly() lists those allowed
// only with --review.
struct Options {
    // Options given a value name take a value; review, answers, help and version are bare flags.
    QCommandLineOption pattern{QStringLiteral("pattern"), {}, QStringLiteral("N")};
    QCommandLineOption tables{QStringLiteral("tables"), {}, QStringLiteral("LIST")};
    QCommandLineOption divisors{QStringLiteral("divisors"), {}, QStringLiteral("LIST")};
    QCommandLineOption kinds{QStringLiteral("kinds"), {}, QStringLiteral("LIST")};
    QCommandLineOption code{QStringLiteral("code"), {}, QStringLiteral("CODE")};
    QCommandLineOption review{QStringLiteral("review")};
    QCommandLineOption dataDir{QStringLiteral("data-dir"), {}, QStringLiteral("DIR")};
    QCommandLineOption pupil{QStringLiteral("pupil"), {}, QStringLiteral("LOGIN")};
    QCommandLineOption sheets{QStringLiteral("sheets"), {}, QStringLiteral("K")};
    QCommandLineOption perPage{QStringLiteral("per-page"), {}, QStringLiteral("N")};
    QCommandLineOption answers{QStringLiteral("answers")};
    QCommandLineOption seed{QStringLiteral("seed"), {}, QStringLiteral("S")};
    // The output option has the short name o first, so names().first() of it is "o", not "output".
    QCommandLineOption output{
        QStringList{QStringLiteral("o"), QStringLiteral("output")}, {}, QStringLiteral("FILE")};
    QCommandLineOption help{QStringList{QStringLiteral("h"), QStringLiteral("help")}};
    QCommandLineOption version{QStringLiteral("version")};

    QList<QCommandLineOption> all() const {
        return {pattern, tables,  divisors, kinds, code,   review, dataDir, pupil,
                sheets,  perPage, answers,  seed,  output, help,   version};
    }
    std::vector<const QCommandLineOption*> whats() const {
        return {&pattern, &tables, &divisors, &kinds, &code};
    }
    std::vector<const QCommandLineOption*> reviewOnly() const { return {&dataDir, &pupil}; }
};

// The one option that says what the sheets ask, as a recipe; a refusal when it is missing, given
// with another, or bad.
std::optional<SheetRecipe> recipeFrom(const QCommandLineParser& parser, const Options& options,
                                      MessageLanguage language, QString* problem) {
    // Each refusal is one return: the lambda writes the message into *problem and yields an empty
    // result.
    auto say = [&](const QString& english, const QString& japanese) {
        *problem = inLanguage(language, english, japanese);
        return std::nullopt;
    };
    SheetRecipe recipe;
    // The caller has already refused more than one of these options, so the order of checks here
    // only decides which one is read.
    if (parser.isSet(options.pattern)) {
        const QString text = parser.value(options.pattern);
        const auto patternNo = parseDigits(text);
        // The number is checked against the last pattern number while still 64-bit, before the
        // cast to int; isPatternNumber then refuses numbers that fall in a gap between patterns.
        if (!patternNo || *patternNo > static_cast<std::uint64_t>(domain::kPatternNumbers.back()) ||
            !domain::isPatternNumber(static_cast<int>(*patternNo))) {
            // The allowed numbers are written as runs, joined with ".." and " or " in English.
            return say(QStringLiteral("--pattern must be one of %1, not \"%2\"")
                           .arg(domain::patternNumberRuns(u"..", u" or "), text),
                       QStringLiteral("--pattern は %1 にしてください（\"%2\" ではなく）")
                           .arg(domain::patternNumberRuns(u"〜", u" か "), text));
        }
        recipe.patternNo = static_cast<int>(*patternNo);
        return recipe;
    }
    struct ListOption {
        const QCommandLineOption* option;
        SheetKind kind;
        int low;
        int high;
    };
    // Tables and divisors take 1 to 9, kinds take 0 to 11; the first option that is set decides
    // the recipe's kind and choices.
    for (const ListOption& list : {ListOption{&options.tables, SheetKind::TimesTables, 1, 9},
                                   ListOption{&options.divisors, SheetKind::Division, 1, 9},
                                   ListOption{&options.kinds, SheetKind::KindMix, 0, 11}}) {
        if (!parser.isSet(*list.option)) continue;
        const QString text = parser.value(*list.option);
        const auto choices = parseList(text, list.low, list.high);
        // The long name without dashes, such as tables, so the message reads --tables.
        const QString name = list.option->names().first();
        if (!choices) {
            return say(QStringLiteral("--%1 must be numbers from %2 to %3 separated by commas, "
                                      "not \"%4\"")
                           .arg(name)
                           .arg(list.low)
                           .arg(list.high)
                           .arg(text),
                       QStringLiteral("--%1 は %2〜%3 の数をコンマでくぎってください（\"%4\" "
                                      "ではなく）")
                           .arg(name)
                           .arg(list.low)
                           .arg(list.high)
                           .arg(text));
        }
        recipe.kind = list.kind;
        recipe.choices = *choices;
        return recipe;
    }
    // Reached when none of --pattern, --tables, --divisors or --kinds is set; the caller takes the
    // --code branch before calling this, so a code never ends here.
    return say(QStringLiteral("--pattern (or --tables, --divisors, --kinds, --code) is missing"),
               QStringLiteral("--pattern（または --tables、--divisors、--kinds、--code）が"
                              "ありません"));
}

// A review asks what the record says was missed: it goes with nothing that names what to ask,
// and its folder and pupil go with nothing else.
std::optional<ParsedCommandLine> reviewMisuse(const QCommandLineParser& parser,
                                              const Options& options, MessageLanguage language) {
    // With --review the five options that name what to ask are the misuse; without it, --data-dir
    // and --pupil are. The first one found set gives the refusal.
    const bool review = parser.isSet(options.review);
    const auto given = review ? options.whats() : options.reviewOnly();
    for (const QCommandLineOption* option : given) {
        if (!parser.isSet(*option)) continue;
        const QString name = option->names().first();
        if (review) {
            return refuse(inLanguage(
                language,
                QStringLiteral("--%1 cannot go with --review: a review asks what was missed")
                    .arg(name),
                QStringLiteral("--%1 は --review といっしょに使えません（ふくしゅうは、まちがえた"
                               "問題を出します）")
                    .arg(name)));
        }
        return refuse(
            inLanguage(language, QStringLiteral("--%1 goes only with --review").arg(name),
                       QStringLiteral("--%1 は --review といっしょに使います").arg(name)));
    }
    return std::nullopt;
}

// The folder and pupil of a review; a refusal when one is given empty.
std::optional<ReviewRequest> reviewFrom(const QCommandLineParser& parser, const Options& options,
                                        MessageLanguage language, QString* problem) {
    ReviewRequest review;
    // Each pointer goes into the request's own optional field, so setting *value fills the
    // ReviewRequest that is returned.
    for (const auto& [option, value] : {std::pair{&options.dataDir, &review.dataFolder},
                                        std::pair{&options.pupil, &review.pupil}}) {
        if (!parser.isSet(*option)) continue;
        *value = parser.value(*option);
        // An option given with an empty value, as in --pupil "", is refused instead of being taken
        // as no pupil.
        if (value->value().isEmpty()) {
            const QString name = option->names().first();
            *problem = inLanguage(language, QStringLiteral("--%1 needs a value").arg(name),
                                  QStringLiteral("--%1 の値が空です").arg(name));
            return std::nullopt;
        }
    }
    return review;
}

}  // namespace

// The usage text is assembled from a fixed list of forms, one line per pattern and the option
// lines in the chosen language.
QString sheetUsageText(MessageLanguage language) {
    const bool ja = language == MessageLanguage::Japanese;
    QString text = QStringLiteral(
        "usage: poratta-keisan-sheets --pattern N --sheets K [--per-page 10|20|30] [--answers]\n"
        "                             [--seed S] -o FILE.pdf\n"
        "       poratta-keisan-sheets --tables LIST | --divisors LIST | --kinds LIST ...\n"
        "       poratta-keisan-sheets --code CODE [--answers] -o FILE.pdf\n"
        "       poratta-keisan-sheets --review [--data-dir DIR] [--pupil LOGIN] --sheets K\n"
        "                             [--per-page 10|20|30] [--answers] [--seed S] -o FILE.pdf\n"
        "       poratta-keisan-sheets            (opens the window)\n");
    text += ja ? QStringLiteral("  --pattern N      出題パターン:\n")
               : QStringLiteral("  --pattern N      question pattern, one of:\n");
    for (const int patternNo : domain::kPatternNumbers) {
        // Each pattern number is right-aligned in three columns, then its sheet title.
        text += QStringLiteral("                   %1  %2\n")
                    .arg(patternNo, 3)
                    .arg(domain::patternSheetTitle(patternNo));
    }
    if (ja) {
        // %1 in the option lines is the sheet limit, kMaxSheets, so the text always matches the
        // check made on --sheets.
        text += QStringLiteral(
                    "  --tables LIST    かけ算九九の段（1〜9、コンマでくぎる。例 7,8）\n"
                    "  --divisors LIST  わり算のわる数（1〜9。例 3,9）\n"
                    "  --kinds LIST     まぜる種類（0〜11。例 2,3,8）\n"
                    "  --code CODE      ページにあるコードのプリントとこたえを、もう一度つくる\n"
                    "  --review         テストの記録から、まちがいの多かった問題のふくしゅう"
                    "プリント\n"
                    "  --data-dir DIR   記録（records/）のあるフォルダ。ないときは、ポラッタ計算と"
                    "同じフォルダ\n"
                    "  --pupil LOGIN    この子（ログイン名）のテストだけ。ないときは、クラス"
                    "ぜんたい\n"
                    "  --sheets K       まい数、1〜%1\n"
                    "  --per-page N     1まいの問題の数、10（大きな字）・20・30。ふつうは 20\n"
                    "  --answers        こたえのページをつける（シートのあとに1まいずつ）\n"
                    "  --seed S         0 以上の整数。同じ数なら同じプリント\n"
                    "  -o FILE.pdf      書きだす PDF ファイル。- なら標準出力\n"
                    "  --version        版を表示する\n")
                    .arg(kMaxSheets);
    } else {
        text += QStringLiteral(
                    "  --tables LIST    times tables, 1 to 9, separated by commas (e.g. 7,8)\n"
                    "  --divisors LIST  division by these divisors, 1 to 9 (e.g. 3,9)\n"
                    "  --kinds LIST     a mix of these kinds, 0 to 11 (e.g. 2,3,8)\n"
                    "  --code CODE      the sheet (and key) of the code printed on a page\n"
                    "  --review         review sheets of the facts missed most, from the record "
                    "of the tests\n"
                    "  --data-dir DIR   the folder holding the record (records/); without it, "
                    "the pupil\n"
                    "                   program's folder\n"
                    "  --pupil LOGIN    only this pupil's tests (a login name); without it, the "
                    "whole class\n"
                    "  --sheets K       number of sheets, 1 to %1\n"
                    "  --per-page N     problems on a sheet: 10 (large print), 20 or 30; "
                    "default 20\n"
                    "  --answers        add the answer key, one page per sheet after the sheets\n"
                    "  --seed S         a whole number; the same seed makes the same sheets\n"
                    "  -o FILE.pdf      the PDF file to write; - writes it to standard output\n"
                    "  --version        show the version\n")
                    .arg(kMaxSheets);
    }
    return text;
}

ParsedCommandLine parseSheetCommandLine(const QStringList& arguments, MessageLanguage language) {
    auto say = [&](const QString& english, const QString& japanese) {
        return refuse(inLanguage(language, english, japanese));
    };
    QCommandLineParser parser;
    // Makes "-pattern" mean "--pattern" instead of the bundled single-letter flags -p -a -t and so
    // on.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const Options options;
    parser.addOptions(options.all());

    // The parser expects the program name first.
    if (!parser.parse(QStringList{QStringLiteral("poratta-keisan-sheets")} + arguments)) {
        // The parser's own error text covers unknown options and options given without their
        // value.
        return refuse(parser.errorText());
    }
    // Help and version come before every other check, so --help shown next to bad arguments still
    // prints the help.
    if (parser.isSet(options.help)) return verdictOnly(CommandLineVerdict::ShowHelp);
    if (parser.isSet(options.version)) return verdictOnly(CommandLineVerdict::ShowVersion);
    // A refusal from argumentSlip is returned as it is, before any option's value is read.
    if (const auto slip = domain::argumentSlip(parser, options.all(), language))
        return refuse(*slip);
    const auto whats = options.whats();
    // More than one of --pattern, --tables, --divisors, --kinds and --code is refused before
    // recipeFrom or the --code branch reads them.
    if (std::count_if(whats.begin(), whats.end(),
                      [&](const QCommandLineOption* o) { return parser.isSet(*o); }) > 1) {
        return say(QStringLiteral("give only one of --pattern, --tables, --divisors, --kinds, "
                                  "--code"),
                   QStringLiteral("--pattern、--tables、--divisors、--kinds、--code はひとつだけに"
                                  "してください"));
    }

    // Review misuse comes next, so --review with --code is refused here before the --code branch
    // is entered.
    if (const auto refusal = reviewMisuse(parser, options, language)) return *refusal;

    SheetRequest request;
    // A code fixes the recipe, the seed and the sheet number, so --sheets, --per-page and --seed
    // would contradict it and are refused.
    if (parser.isSet(options.code)) {
        for (const QCommandLineOption* option :
             {&options.sheets, &options.perPage, &options.seed}) {
            if (!parser.isSet(*option)) continue;
            const QString name = option->names().first();
            return say(QStringLiteral("--%1 cannot go with --code: the code says it").arg(name),
                       QStringLiteral("--%1 は --code といっしょに使えません（コードに入って"
                                      "います）")
                           .arg(name));
        }
        const QString text = parser.value(options.code);
        const auto code = parseSheetCode(text);
        if (!code) {
            return say(
                QStringLiteral("--code \"%1\" is no sheet code (like P2-20-481273-1)").arg(text),
                QStringLiteral("--code \"%1\" はプリントのコードではありません（例 "
                               "P2-20-481273-1）")
                    .arg(text));
        }
        request.recipe = code->recipe;
        request.seed = code->seed;
        request.firstSheet = code->sheetNumber;
        // A code stands for exactly one sheet, the one whose number it carries.
        request.sheetCount = 1;
    } else {
        QString problem;
        if (parser.isSet(options.review)) {
            request.review = reviewFrom(parser, options, language, &problem);
            if (!request.review) return refuse(problem);
            // Of a review's recipe only the kind is set here and the problems per page below; its
            // other fields keep their defaults.
            request.recipe.kind = SheetKind::Review;
        } else {
            const auto recipe = recipeFrom(parser, options, language, &problem);
            if (!recipe) return refuse(problem);
            request.recipe = *recipe;
        }
        // --sheets is required for a review and for a recipe, but not for a code.
        if (!parser.isSet(options.sheets)) {
            return say(QStringLiteral("--sheets is missing"),
                       QStringLiteral("--sheets がありません"));
        }
        const QString sheetsText = parser.value(options.sheets);
        const auto sheetCount = parseDigits(sheetsText);
        // The count must lie from 1 to kMaxSheets; it is compared as a 64-bit value before the
        // cast to int.
        if (!sheetCount || *sheetCount < 1 ||
            *sheetCount > static_cast<std::uint64_t>(kMaxSheets)) {
            return say(QStringLiteral("--sheets must be a whole number from 1 to %1, not \"%2\"")
                           .arg(kMaxSheets)
                           .arg(sheetsText),
                       QStringLiteral("--sheets は 1〜%1 の整数にしてください（\"%2\" ではなく）")
                           .arg(kMaxSheets)
                           .arg(sheetsText));
        }
        request.sheetCount = static_cast<int>(*sheetCount);
        if (parser.isSet(options.perPage)) {
            const QString perPageText = parser.value(options.perPage);
            const auto count = parseDigits(perPageText);
            // Values above 30 are dropped before the cast to int, so a huge number cannot wrap;
            // problemsPerPageFrom then decides which of the remaining counts are allowed.
            const auto perPage = count && *count <= 30
                                     ? problemsPerPageFrom(static_cast<int>(*count))
                                     : std::nullopt;
            if (!perPage) {
                return say(
                    QStringLiteral("--per-page must be 10, 20 or 30, not \"%1\"").arg(perPageText),
                    QStringLiteral("--per-page は 10・20・30 のどれかにしてください（\"%1\" "
                                   "ではなく）")
                        .arg(perPageText));
            }
            request.recipe.perPage = *perPage;
        }
        // Any 64-bit value is a valid seed; without --seed the request keeps no seed.
        if (parser.isSet(options.seed)) {
            const QString seedText = parser.value(options.seed);
            request.seed = parseDigits(seedText);
            if (!request.seed) {
                return say(QStringLiteral("--seed must be a whole number from 0 up, not \"%1\"")
                               .arg(seedText),
                           QStringLiteral("--seed は 0 以上の整数にしてください（\"%1\" ではなく）")
                               .arg(seedText));
            }
        }
    }
    // -o is required on every path, the --code one included.
    if (!parser.isSet(options.output)) {
        return say(QStringLiteral("-o is missing"), QStringLiteral("-o がありません"));
    }
    request.withAnswerKey = parser.isSet(options.answers);
    request.outputPath = parser.value(options.output);
    // An empty value, as in -o "", is refused; "-" passes and later means standard output.
    if (request.outputPath.isEmpty()) {
        return say(QStringLiteral("-o needs a file name"),
                   QStringLiteral("-o にファイル名をつけてください"));
    }

    // Only here, after every check has passed, does the verdict become Make.
    ParsedCommandLine parsed;
    parsed.verdict = CommandLineVerdict::Make;
    parsed.request = request;
    return parsed;
}

}  // namespace sheets
