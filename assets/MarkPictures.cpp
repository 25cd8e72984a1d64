// SPDX-License-Identifier: GPL-3.0-or-later

#include <QPainter>
#include <QPainterPath>

#include "PaintKit.h"
#include "Pictures.h"
#include "storage/ProgramFiles.h"

namespace assets {

namespace {

// The teacher's red ring round a right answer. Only the ring is painted, in
// one colour with hard edges: inside and outside stay fully transparent, so
// the answer and its row bar show, and no blended rim shows up as a fringe
// on bars of another colour.
const QColor kRing(230, 20, 30);

// The mark's top is the row bar's top, and the answer's digits stand lower,
// from about a sixth of the mark's height to a sixth above its bottom, and
// nearly the full width of the mark (a three-digit answer fills its box).
// So the ring is an oblong with straight sides close to the picture's edges
// and corners whose curve ends above and below the digits: it goes round
// "888" or "100" without touching them.
struct MarkShape {
    QSize size;
    qreal ringWidth;
    qreal cornerRadius;  // of the ring's middle line
};

Picture paintMark(const MarkShape& shape, const QString& fileName) {
    QImage canvas = blankCanvas(shape.size);
    QPainter painter(&canvas);
    prepareForPainting(painter);
    const qreal inset = shape.ringWidth / 2;
    const QRectF ring =
        QRectF(QPointF(0, 0), QSizeF(shape.size)).adjusted(inset, inset, -inset, -inset);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kRing, shape.ringWidth));
    painter.drawRoundedRect(ring, shape.cornerRadius, shape.cornerRadius);
    painter.end();
    // Hard edges: a pixel is ring or see-through, nothing in between.
    for (int y = 0; y < canvas.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(canvas.scanLine(y));
        for (int x = 0; x < canvas.width(); ++x) {
            line[x] = qAlpha(line[x]) >= 128 ? kRing.rgb() : qRgba(0, 0, 0, 0);
        }
    }
    return {fileName, canvas, Flattening{kRing, true}};
}

}  // namespace

std::vector<Picture> markPictures() {
    return {
        paintMark({kMarkSize, 3, 8.5}, storage::pictureName(storage::Picture::Mark)),
        paintMark({kLargeMarkSize, 3.75, 10.6}, storage::pictureName(storage::Picture::LargeMark))};
}

}  // namespace assets
