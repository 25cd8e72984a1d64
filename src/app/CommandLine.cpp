// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLine.h"

#include "build/BuildInfo.h"

namespace app {

namespace {

const QString kDataFolderOption = QStringLiteral("--data-dir");

}  // namespace

CommandLineRequest parseCommandLine(const QStringList& arguments) {
    // Help and version are honoured only when given alone. Beside any other argument, as in
    // "--help --data-dir x", they reach the loop below, which takes them for unknown arguments and
    // returns a misuse.
    if (arguments.size() == 1) {
        const QString& argument = arguments.front();
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return {CommandLineAction::Help, std::nullopt};
        if (argument == QLatin1String("--version"))
            return {CommandLineAction::Version, std::nullopt};
    }
    // With no arguments the loop does nothing and Run stands with no folder. Any argument that
    // names no folder returns the default request, whose action is Misuse.
    CommandLineRequest request{CommandLineAction::Run, std::nullopt};
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        std::optional<QString> folder;
        // A trailing "--data-dir" with nothing after it names no folder and so is a misuse.
        // Otherwise the next argument is taken whole, even one that starts with dashes.
        if (argument == kDataFolderOption && i + 1 < arguments.size()) {
            folder = arguments[++i];
        } else if (argument.startsWith(kDataFolderOption + u'=')) {
            // For "--data-dir=/srv/class" the option's ten characters and the '=' are skipped,
            // leaving "/srv/class". A bare "--data-dir=" leaves an empty folder, which is refused
            // below.
            folder = argument.mid(kDataFolderOption.size() + 1);
        }
        // One folder, named: two would leave the pupils unsure where their results went.
        if (!folder || folder->isEmpty() || request.dataFolder) return {};
        request.dataFolder = folder;
    }
    return request;
}

// The action alone; any folder named with it is dropped.
CommandLineAction commandLineAction(const QStringList& arguments) {
    return parseCommandLine(arguments).action;
}

QString usageText() {
    return QStringLiteral(
        "Usage: poratta-keisan [--data-dir DIR] | --help | --version\n"
        "ポラッタ計算: timed arithmetic tests of ten problems for second-grade pupils,\n"
        "with a top-10 list per question pattern.\n"
        "\n"
        "      --data-dir DIR  keep the lists and the record of tests in DIR\n"
        "  -h, --help          show this help and exit\n"
        "      --version       show the version and exit\n"
        "\n"
        "The top-10 lists are kept in kei2/ and the record of every test in records/\n"
        "(one CSV file per user) inside the first of these folders:\n"
        "  1. the folder given with --data-dir;\n"
        "  2. the folder PORATTA_KEISAN_DATA_DIR names, e.g. a folder shared by a class;\n"
        "  3. the class folder chosen in the teacher's program (poratta-keisan-teacher);\n"
        "  4. the program's own folder, when kei2/ exists beside it and can be written;\n"
        "  5. the user's data folder (~/.local/share/poratta-keisan/).\n");
}

QString versionText() {
    return QStringLiteral(
               "poratta-keisan (ポラッタ計算) %1\n"
               "License GPL-3.0-or-later: GNU GPL version 3 or later "
               "<https://gnu.org/licenses/gpl.html>.\n")
        .arg(QLatin1String(buildinfo::kVersion));
}

}  // namespace app
