// SPDX-License-Identifier: GPL-3.0-or-later

// Build-time tool: paints the program's pictures and writes them as GIF
// files into the folder given on the command line (the program's pas2t/).

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include "GifFile.h"
#include "IndexedImage.h"
#include "PaintKit.h"
#include "Pictures.h"
#include "fonts/Fonts.h"

namespace {

int fail(const QString& message) {
    QTextStream(stderr) << "paint-pictures: " << message << '\n';
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) return fail(QStringLiteral("usage: paint-pictures OUTPUT_DIR"));
    // Without a Japanese face the captions would come out as empty boxes.
    if (assets::pictureFontFamily().isEmpty()) {
        return fail(QStringLiteral("no Japanese font found (install %1)")
                        .arg(QLatin1String(buildinfo::kJapaneseFontPackage)));
    }

    const QDir folder(arguments.at(1));
    if (!QDir().mkpath(folder.path()))
        return fail(QStringLiteral("cannot create ") + folder.path());

    // Each picture as the screens show it, and twice as dense for screens
    // of two device pixels per pixel.
    for (const int scale : {1, 2}) {
        for (const assets::Picture& picture : assets::allPictures(scale)) {
            const QString path = folder.filePath(picture.fileName);
            const QString error =
                assets::writeGif(assets::toIndexedImage(picture.image, picture.flattening), path);
            if (!error.isEmpty()) return fail(path + QStringLiteral(": ") + error);
        }
    }
    return 0;
}
