// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for. The program takes no arguments of its own
// beyond help and version; anything else is a mistake worth telling about
// rather than a window opened as if nothing was said.
enum class CommandLineAction { Run, Help, Version, Misuse };

// The arguments without the program's name.
CommandLineAction commandLineAction(const QStringList& arguments);

// The text of --help; also printed, to stderr, after a misuse.
QString usageText();

// The text of --version.
QString versionText();
