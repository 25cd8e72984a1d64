// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace app {

// What the command line asks for. The program takes no arguments of its own
// beyond help, version and the data folder; anything else is a mistake worth telling about
// rather than a window opened as if nothing was said.
enum class CommandLineAction { Run, Help, Version, Misuse };

// What to do, and the data folder named with --data-dir DIR (or --data-dir=DIR).
struct CommandLineRequest {
    CommandLineAction action = CommandLineAction::Misuse;
    std::optional<QString> dataFolder;
};

// The arguments without the program's name.
CommandLineRequest parseCommandLine(const QStringList& arguments);
CommandLineAction commandLineAction(const QStringList& arguments);

// The text of --help; also printed, to stderr, after a misuse.
QString usageText();

// The text of --version.
QString versionText();

}  // namespace app
