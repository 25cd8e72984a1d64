// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Pictures.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

namespace ui {

namespace {

// Refuses a picture by the size its header declares, read before reader.read() decodes any pixel,
// then checks the decoded image against the bound again.
QPixmap readBounded(const QString& path, QSize bound) {
    if (!QFileInfo(path).isFile()) return {};
    QImageReader reader(path);
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.width() > bound.width() ||
        declared.height() > bound.height()) {
        return {};
    }
    const QImage image = reader.read();
    if (image.isNull() || image.width() > bound.width() || image.height() > bound.height()) {
        return {};
    }
    return QPixmap::fromImage(image);
}

QString denseCutOf(const QString& path) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0) return {};
    return path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
}

}  // namespace

QPixmap loadPicture(const QString& path, QSize bound) {
    // Without an application object no ratio can be asked, so only the plain file is read; any
    // ratio above 1, such as 1.5, takes the dense cut.
    if (qApp != nullptr && qApp->devicePixelRatio() > 1.0) {
        if (const QString dense = denseCutOf(path); !dense.isEmpty()) {
            // The dense cut holds twice the pixels each way, so its bound doubles too; at ratio 2
            // a 200x100 file takes the room of 100x50.
            QPixmap picture = readBounded(dense, bound * 2);
            if (!picture.isNull()) {
                picture.setDevicePixelRatio(2.0);
                return picture;
            }
        }
    }
    // Reached with no dense cut, or when the dense cut is missing or refused.
    return readBounded(path, bound);
}

}  // namespace ui
