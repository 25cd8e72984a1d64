// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLine.h"

#include "build/BuildInfo.h"

CommandLineAction commandLineAction(const QStringList& arguments) {
    if (arguments.isEmpty()) return CommandLineAction::Run;
    if (arguments.size() == 1) {
        const QString& argument = arguments.front();
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return CommandLineAction::Help;
        if (argument == QLatin1String("--version")) return CommandLineAction::Version;
    }
    return CommandLineAction::Misuse;
}

QString usageText() {
    return QStringLiteral(
        "Usage: poratta-keisan [--help | --version]\n"
        "ポラッタ計算: timed arithmetic tests of ten problems for second-grade pupils,\n"
        "with a top-10 list per question pattern.\n"
        "\n"
        "  -h, --help     show this help and exit\n"
        "      --version  show the version and exit\n"
        "\n"
        "The top-10 lists are kept in kei2/ beside the program when that folder exists\n"
        "and can be written, else in the user's data folder\n"
        "(~/.local/share/poratta-keisan/kei2/). Set PORATTA_KEISAN_DATA_DIR to a folder\n"
        "to keep them in its kei2/ instead, e.g. a folder shared by a class.\n");
}

QString versionText() {
    return QStringLiteral(
               "poratta-keisan (ポラッタ計算) %1\n"
               "License GPL-3.0-or-later: GNU GPL version 3 or later "
               "<https://gnu.org/licenses/gpl.html>.\n")
        .arg(QLatin1String(buildinfo::kVersion));
}
