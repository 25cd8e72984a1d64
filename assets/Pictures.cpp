// SPDX-License-Identifier: GPL-3.0-or-later

#include "Pictures.h"

#include "PaintKit.h"

namespace assets {

QString scaledFileName(const QString& fileName, int scale) {
    if (scale == 1) return fileName;
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString suffix = QStringLiteral("@%1x").arg(scale);
    return dot < 0 ? fileName + suffix : fileName.left(dot) + suffix + fileName.mid(dot);
}

std::vector<Picture> allPictures(int scale) {
    // Every part is painted while the shared canvas scale is set, and the scale is reset to 1
    // before any renaming, so later painting starts at scale 1.
    setCanvasScale(scale);
    std::vector<Picture> all;
    for (auto part : {keypadPictures(), buttonPictures(), markPictures(), scorePictures()}) {
        for (auto& picture : part) all.push_back(std::move(picture));
    }
    setCanvasScale(1);
    for (Picture& picture : all) picture.fileName = scaledFileName(picture.fileName, scale);
    return all;
}

}  // namespace assets
