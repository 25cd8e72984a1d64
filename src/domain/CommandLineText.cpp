// SPDX-License-Identifier: GPL-3.0-or-later

#include "domain/CommandLineText.h"

namespace domain {

QStringList argumentsAfterName(int argc, char* argv[]) {
    QStringList arguments;
    // The loop starts at 1 to skip argv[0], the program's own name.
    for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

void print(std::FILE* stream, const QString& text) {
    // The text is converted to the system's 8-bit encoding and written as is, with no newline
    // added.
    std::fputs(text.toLocal8Bit().constData(), stream);
}

}  // namespace domain
