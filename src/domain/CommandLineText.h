// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <cstdio>

namespace domain {

// The programs' command lines as text: the arguments after the program's name, decoded as the
// system names files (bytes that are no text become U+FFFD, which the callers refuse), and text
// written to a standard stream in the system's encoding.
QStringList argumentsAfterName(int argc, char* argv[]);
void print(std::FILE* stream, const QString& text);

}  // namespace domain
