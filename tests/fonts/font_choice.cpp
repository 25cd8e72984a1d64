// SPDX-License-Identifier: GPL-3.0-or-later

// Prints the face the program would choose, for tests that run it under a
// fontconfig set-up of their own.

#include <QGuiApplication>
#include <cstdio>

#include "fonts/Fonts.h"

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    std::printf("%s\n", fonts::japaneseFontFamily().toUtf8().constData());
    return 0;
}
