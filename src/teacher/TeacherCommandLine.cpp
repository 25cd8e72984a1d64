// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/TeacherCommandLine.h"

#include <QCommandLineParser>
#include <QDate>

#include "domain/ArgumentSlip.h"
#include "domain/PatternTitles.h"
#include "domain/Patterns.h"

namespace teacher {

namespace {

using domain::inLanguage;
using domain::MessageLanguage;

// These option objects are the ones the parser and every check below test against. A new option
// must go into all() to be parsed at all, and into filters() if it only works with an export. The
// empty second argument is the description, which stays unused because teacherUsageText writes the
// help by hand.
struct Options {
    QCommandLineOption dataDir{QStringLiteral("data-dir"), {}, QStringLiteral("DIR")};
    QCommandLineOption exportAttempts{
        QStringLiteral("export-attempts"), {}, QStringLiteral("FILE")};
    QCommandLineOption exportProblems{
        QStringLiteral("export-problems"), {}, QStringLiteral("FILE")};
    QCommandLineOption pupil{QStringLiteral("pupil"), {}, QStringLiteral("LOGIN")};
    QCommandLineOption pattern{QStringLiteral("pattern"), {}, QStringLiteral("N")};
    QCommandLineOption from{QStringLiteral("from"), {}, QStringLiteral("DATE")};
    QCommandLineOption to{QStringLiteral("to"), {}, QStringLiteral("DATE")};
    // The help option has two names, -h and --help, and isSet matches either one.
    QCommandLineOption help{QStringList{QStringLiteral("h"), QStringLiteral("help")}};
    QCommandLineOption version{QStringLiteral("version")};

    // The same list feeds addOptions and argumentSlip, so an option missing here is unknown to
    // both.
    QList<QCommandLineOption> all() const {
        return {dataDir, exportAttempts, exportProblems, pupil, pattern, from, to, help, version};
    }
    // These are the options that only narrow an export; parseTeacherCommandLine refuses them when
    // nothing is exported.
    QList<QCommandLineOption> filters() const { return {pupil, pattern, from, to}; }
};

// The verdict stays Refuse through its default initializer and the request stays empty, so only
// the message needs filling in.
ParsedTeacherCommandLine refuse(const QString& problem) {
    ParsedTeacherCommandLine parsed;
    parsed.problem = problem;
    return parsed;
}

// "2026-12-13" exactly: a date a spreadsheet or `date +%F` writes.
std::optional<QDate> parseDate(const QString& text) {
    // The length check requires exactly ten characters, so 2026-12-13 can pass. fromString then
    // makes impossible days such as 2026-02-30 invalid.
    if (text.size() != 10) return std::nullopt;
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) return std::nullopt;
    return date;
}

// Only one to three characters from 0 to 9 are accepted before toInt runs, so "+5", "-1" and "5a"
// are refused while "007" reads as 7. isPatternNumber then decides whether the number is a
// pattern.
std::optional<int> parsePattern(const QString& text) {
    if (text.isEmpty() || text.size() > 3) return std::nullopt;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
    }
    const int patternNo = text.toInt();
    if (!domain::isPatternNumber(patternNo)) return std::nullopt;
    return patternNo;
}

// The filter options, read into the filter; the refusal when one is bad.
std::optional<QString> readFilter(const QCommandLineParser& parser, const Options& options,
                                  MessageLanguage language, domain::AttemptFilter& filter) {
    // The value is stored before it is checked, so an option given with an empty value (such as
    // --pupil=) is refused rather than filtering on an empty login.
    if (parser.isSet(options.pupil)) {
        filter.pupil = parser.value(options.pupil);
        if (filter.pupil->isEmpty()) {
            return inLanguage(language, QStringLiteral("--pupil needs a login name"),
                              QStringLiteral("--pupil にはログイン名をつけてください"));
        }
    }
    if (parser.isSet(options.pattern)) {
        const QString text = parser.value(options.pattern);
        filter.patternNo = parsePattern(text);
        if (!filter.patternNo) {
            // The refusal lists the valid numbers. patternNumberRuns joins them with ".." and " or
            // " in English, and with "〜" and " か " in Japanese.
            return inLanguage(language, QStringLiteral("--pattern must be one of %1, not \"%2\""),
                              QStringLiteral("--pattern は %1 にしてください（\"%2\" ではなく）"))
                .arg(inLanguage(language, domain::patternNumberRuns(u"..", u" or "),
                                domain::patternNumberRuns(u"〜", u" か ")),
                     text);
        }
    }
    // Each date option is paired with the filter field it fills, so one check and one message
    // serve both. option->names().first() gives "from" or "to" for the message.
    for (const auto& [option, date] :
         {std::pair{&options.from, &filter.from}, std::pair{&options.to, &filter.to}}) {
        if (!parser.isSet(*option)) continue;
        const QString text = parser.value(*option);
        *date = parseDate(text);
        if (!*date) {
            return inLanguage(language,
                              QStringLiteral("--%1 must be a date like 2026-12-13, not \"%2\""),
                              QStringLiteral("--%1 は 2026-12-13 のような日付にしてください"
                                             "（\"%2\" ではなく）"))
                .arg(option->names().first(), text);
        }
    }
    // Only a start strictly later than the end is refused, so equal dates pick out a single day.
    // Either bound may also be given alone.
    if (filter.from && filter.to && *filter.from > *filter.to) {
        return inLanguage(language, QStringLiteral("--from is after --to"),
                          QStringLiteral("--from が --to よりあとです"));
    }
    // No problem: every filter option that was given has been read into the filter.
    return std::nullopt;
}

}  // namespace

// The text ends with the single %1 placeholder still in it. The return below fills it with the
// pattern numbers, using separators that suit the language.
QString teacherUsageText(MessageLanguage language) {
    QString text = QStringLiteral(
        "usage: poratta-keisan-teacher [--data-dir DIR]        (opens the window)\n"
        "       poratta-keisan-teacher [--data-dir DIR] --export-attempts FILE.csv\n"
        "                              [--export-problems FILE.csv] [--pupil LOGIN]\n"
        "                              [--pattern N] [--from DATE] [--to DATE]\n");
    if (language == MessageLanguage::Japanese) {
        text += QStringLiteral(
            "  --data-dir DIR          クラスのフォルダ（kei2 と records があるフォルダ）。\n"
            "                          ないときは PORATTA_KEISAN_DATA_DIR、画面で選んだ\n"
            "                          フォルダ、プログラムの kei2、ユーザーのフォルダの順\n"
            "  --export-attempts FILE  テスト1回を1行にした CSV を書きだす（- なら標準出力）\n"
            "  --export-problems FILE  問題1問を1行にした CSV を書きだす（- なら標準出力）\n"
            "  --pupil LOGIN           この子（ログイン名）のテストだけ\n"
            "  --pattern N             このパターン（%1）のテストだけ\n"
            "  --from DATE, --to DATE  この日から、この日までのテストだけ（例 2026-12-13）\n"
            "  --version               版を表示する\n"
            "CSV は UTF-8（BOM つき）、改行は CR LF。本人だけが読めるファイルになります。\n");
    } else {
        text += QStringLiteral(
            "  --data-dir DIR          the class folder (the folder holding kei2 and records);\n"
            "                          else PORATTA_KEISAN_DATA_DIR, the folder chosen in the\n"
            "                          window, kei2 beside the program, the user's folder\n"
            "  --export-attempts FILE  write a CSV file of one row per test (- for standard "
            "output)\n"
            "  --export-problems FILE  write a CSV file of one row per problem (- likewise)\n"
            "  --pupil LOGIN           only this pupil's tests (the login name)\n"
            "  --pattern N             only tests of this pattern (%1)\n"
            "  --from DATE, --to DATE  only tests from / until this day (e.g. 2026-12-13)\n"
            "  --version               show the version\n"
            "The CSV files are UTF-8 with a byte-order mark and CR LF line ends, readable by the\n"
            "user alone.\n");
    }
    // The one placeholder: the pattern numbers on the --pattern line.
    return language == MessageLanguage::Japanese
               ? text.arg(domain::patternNumberRuns(u"〜", u"、"))
               : text.arg(domain::patternNumberRuns(u"..", u", "));
}

// The checks run in a fixed order: parse errors, then help, then version, then argumentSlip, the
// data folder, the output files, the same-file check, filters without an export, and last the
// filter values. The first failure becomes the one refusal.
ParsedTeacherCommandLine parseTeacherCommandLine(const QStringList& arguments,
                                                 MessageLanguage language) {
    auto say = [&](const QString& english, const QString& japanese) {
        return refuse(inLanguage(language, english, japanese));
    };
    QCommandLineParser parser;
    // With this mode, single-dash words such as -data-dir are read as the long option rather than
    // as a cluster of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const Options options;
    parser.addOptions(options.all());
    // The parser expects the program name first.
    if (!parser.parse(QStringList{QStringLiteral("poratta-keisan-teacher")} + arguments)) {
        return refuse(parser.errorText());
    }
    ParsedTeacherCommandLine parsed;
    // Help and version are answered before any later check, so for example --help together with a
    // stray filter still prints the help.
    if (parser.isSet(options.help)) {
        parsed.verdict = TeacherVerdict::ShowHelp;
        return parsed;
    }
    if (parser.isSet(options.version)) {
        parsed.verdict = TeacherVerdict::ShowVersion;
        return parsed;
    }
    // argumentSlip checks the parsed arguments against every option; when it returns text, that
    // text becomes the refusal.
    if (const auto slip = domain::argumentSlip(parser, options.all(), language))
        return refuse(*slip);
    TeacherRequest& request = parsed.request;
    if (parser.isSet(options.dataDir)) {
        request.dataFolder = parser.value(options.dataDir);
        // A present but empty --data-dir is refused rather than stored as an empty folder.
        if (request.dataFolder->isEmpty()) {
            return say(QStringLiteral("--data-dir needs a folder"),
                       QStringLiteral("--data-dir にはフォルダをつけてください"));
        }
    }
    // The two export options share one check through this pairing. "-" is a valid value meaning
    // standard output; only an empty value is refused.
    for (const auto& [option, output] :
         {std::pair{&options.exportAttempts, &request.attemptsOutput},
          std::pair{&options.exportProblems, &request.problemsOutput}}) {
        if (!parser.isSet(*option)) continue;
        *output = parser.value(*option);
        if (output->value().isEmpty()) {
            return say(QStringLiteral("--%1 needs a file name (or - for standard output)")
                           .arg(option->names().first()),
                       QStringLiteral("--%1 にはファイル名（標準出力なら -）をつけてください")
                           .arg(option->names().first()));
        }
    }
    const bool exporting = request.attemptsOutput || request.problemsOutput;
    // The names are compared as given, so "-" for both outputs is refused, since both would write
    // standard output.
    if (request.attemptsOutput && request.problemsOutput &&
        *request.attemptsOutput == *request.problemsOutput) {
        return say(QStringLiteral("--export-attempts and --export-problems name the same file"),
                   QStringLiteral("--export-attempts と --export-problems が同じファイルです"));
    }
    // Without an export, the first filter found in filters() order is reported: --pupil before
    // --pattern before --from before --to.
    if (!exporting) {
        for (const QCommandLineOption& option : options.filters()) {
            if (!parser.isSet(option)) continue;
            const QString name = option.names().first();
            return say(QStringLiteral("--%1 goes only with an export").arg(name),
                       QStringLiteral("--%1 は書きだしといっしょに使います").arg(name));
        }
        parsed.verdict = TeacherVerdict::OpenWindow;
        return parsed;
    }
    // The filters are read only once an export is known. A bad value refuses the whole command
    // line, leaving the verdict at Refuse.
    if (const auto problem = readFilter(parser, options, language, request.filter)) {
        return refuse(*problem);
    }
    parsed.verdict = TeacherVerdict::Export;
    return parsed;
}

}  // namespace teacher
