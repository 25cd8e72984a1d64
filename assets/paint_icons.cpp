// SPDX-License-Identifier: GPL-3.0-or-later

// Build-time tool: paints the program's icon in the icon theme's sizes and
// writes them as PNG files <size>x<size>/apps/poratta-keisan.png into the
// folder given on the command line.

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include "icon/ProgramIcon.h"

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 3) {
        QTextStream(stderr) << "usage: paint-icons OUTPUT_DIR SIZE...\n";
        return 1;
    }
    const QDir folder(arguments.at(1));
    for (const QString& sizeText : arguments.mid(2)) {
        const int size = sizeText.toInt();
        const QString sub = QStringLiteral("%1x%1/apps").arg(size);
        const QString path = folder.filePath(sub + QStringLiteral("/poratta-keisan.png"));
        if (size <= 0 || !QDir().mkpath(folder.filePath(sub)) ||
            !icon::programIconImage(size).save(path, "PNG")) {
            QTextStream(stderr) << "paint-icons: cannot write " << path << '\n';
            return 1;
        }
    }
    return 0;
}
