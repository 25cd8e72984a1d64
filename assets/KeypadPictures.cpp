// SPDX-License-Identifier: GPL-3.0-or-later

#include <QLinearGradient>
#include <QPainter>

#include "PaintKit.h"
#include "Pictures.h"
#include "storage/ProgramFiles.h"

namespace assets {

namespace {

// The keys lie on the keypad panel, teal by default; a warm cream face and
// a dark navy digit stand out on every panel colour the pupil can choose.
const QColor kKeyTop(255, 253, 236);
const QColor kKeyBottom(255, 236, 170);
const QColor kKeyRim(232, 140, 30);
const QColor kDigit(20, 40, 120);

const QColor kOkTop(70, 190, 95);
const QColor kOkBottom(25, 135, 55);
const QColor kOkRim(10, 90, 35);
const QColor kOkText(255, 255, 255);

// The face of a key: a rounded, gently shaded square filling the picture,
// since the picture is the whole button face. The corners outside it are
// transparent, and its soft rim edge flattens into the rim colour itself.
void paintKeyFace(QPainter& painter, QSize size, QColor top, QColor bottom, QColor rim) {
    const QRectF face = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1, 1, -1, -1);
    QLinearGradient shade(face.topLeft(), face.bottomLeft());
    shade.setColorAt(0, top);
    shade.setColorAt(1, bottom);
    painter.setPen(QPen(rim, 2));
    painter.setBrush(shade);
    painter.drawRoundedRect(face, 7, 7);
}

Picture paintDigitKey(int digit) {
    QImage canvas = blankCanvas(kKeySize);
    QPainter painter(&canvas);
    prepareForPainting(painter);
    paintKeyFace(painter, kKeySize, kKeyTop, kKeyBottom, kKeyRim);
    // Full-width digits: their zero has no slash that could puzzle a pupil.
    // Each is fitted by height, so a narrow 1 is as tall as a wide 8.
    const QString fullWidthDigit(QChar(u'０' + digit));
    const QRectF inkBox(5, 7, kKeySize.width() - 10, kKeySize.height() - 14);
    drawBordered(painter, fittedInto(textOutline(fullWidthDigit, 40), inkBox), kDigit, kDigit, 0.6);
    painter.end();
    return {storage::digitKeyPictureName(digit), canvas, Flattening{kKeyRim, true}};
}

Picture paintOkKey() {
    QImage canvas = blankCanvas(kOkKeySize);
    QPainter painter(&canvas);
    prepareForPainting(painter);
    paintKeyFace(painter, kOkKeySize, kOkTop, kOkBottom, kOkRim);
    const QRectF inkBox(14, 8, kOkKeySize.width() - 28, kOkKeySize.height() - 16);
    drawBordered(painter, fittedInto(inkSetOutline(QStringLiteral("ＯＫ"), 40, 3), inkBox), kOkText,
                 kOkRim, 1.5);
    painter.end();
    return {storage::pictureName(storage::Picture::KeypadOk), canvas, Flattening{kOkRim, true}};
}

}  // namespace

std::vector<Picture> keypadPictures() {
    std::vector<Picture> pictures;
    for (int digit = 0; digit <= 9; ++digit) pictures.push_back(paintDigitKey(digit));
    pictures.push_back(paintOkKey());
    return pictures;
}

}  // namespace assets
