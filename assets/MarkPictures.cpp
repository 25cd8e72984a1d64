#include <QPainter>

#include "PaintKit.h"
#include "Pictures.h"

namespace assets {

namespace {

// The teacher's red circle round a right answer. Only the ring is painted:
// inside and outside stay transparent, so the answer and its row bar show.
const QColor kRing(230, 20, 30);
// A thin light edge on both sides of the ring keeps it visible on the
// darker and the reddish bar colours alike.
const QColor kRingEdge(255, 235, 235);
// The designed middle shade of the row bars: soft edges blend into it.
const QColor kBarShade(16, 112, 112);

Picture paintMark(QSize size, qreal ringWidth, const QString& fileName) {
    QImage canvas = blankCanvas(size);
    QPainter painter(&canvas);
    prepareForPainting(painter);
    const qreal edgeWidth = ringWidth / 4;
    const qreal inset = ringWidth / 2 + edgeWidth + 0.5;
    const QRectF ring = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(inset, inset, -inset, -inset);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kRingEdge, ringWidth + 2 * edgeWidth));
    painter.drawEllipse(ring);
    painter.setPen(QPen(kRing, ringWidth));
    painter.drawEllipse(ring);
    painter.end();
    return {fileName, canvas, Flattening{kBarShade, true}};
}

}  // namespace

std::vector<Picture> markPictures() {
    return {paintMark(kMarkSize, 5, QStringLiteral("まる.gif")),
            paintMark(kLargeMarkSize, 6.25, QStringLiteral("まる２.gif"))};
}

}  // namespace assets
