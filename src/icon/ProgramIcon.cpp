// SPDX-License-Identifier: GPL-3.0-or-later

#include "icon/ProgramIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <utility>

namespace icon {

namespace {

// Drawn on a 48-pixel grid and scaled, so every size shows the same picture.
constexpr qreal kGrid = 48;

// Ends of the tile's top-to-bottom gradient and its rim; kTileRim also outlines the white disc of
// the mark.
const QColor kTileTop(255, 175, 45);
const QColor kTileBottom(245, 110, 20);
const QColor kTileRim(190, 70, 0);
const QColor kPlus(255, 255, 255);
const QColor kPlusShadow(170, 60, 0);
const QColor kMarkDisc(255, 255, 255);
const QColor kMarkRing(225, 25, 25);

void paintTile(QPainter& painter, const QRectF& tile) {
    QLinearGradient shade(tile.topLeft(), tile.bottomLeft());
    shade.setColorAt(0, kTileTop);
    shade.setColorAt(1, kTileBottom);
    painter.setPen(QPen(kTileRim, 2));
    painter.setBrush(shade);
    painter.drawRoundedRect(tile, 10, 10);
}

// A plus of two round-ended bars, with a soft shadow so it stands off the tile.
void paintPlus(QPainter& painter, QPointF centre, qreal halfLength, qreal thickness) {
    const QPointF shadowOffset(1.5, 1.5);
    // The shadow is painted first, so the white plus painted over it leaves only its 1.5-unit
    // offset down and right showing.
    for (const auto& [colour, offset] :
         {std::pair{kPlusShadow, shadowOffset}, std::pair{kPlus, QPointF(0, 0)}}) {
        const QPointF c = centre + offset;
        // Round caps reach half the thickness past each end, so with halfLength 12 and thickness 8
        // each bar spans 32 grid units.
        painter.setPen(QPen(colour, thickness, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(c.x() - halfLength, c.y()), QPointF(c.x() + halfLength, c.y()));
        painter.drawLine(QPointF(c.x(), c.y() - halfLength), QPointF(c.x(), c.y() + halfLength));
    }
}

// The teacher's red circle on a white disc: a right answer.
void paintMark(QPainter& painter, QPointF centre, qreal radius) {
    painter.setPen(QPen(kTileRim, 1.5));
    painter.setBrush(kMarkDisc);
    painter.drawEllipse(centre, radius, radius);
    // The ring pen is centred on a circle of 0.55 × radius and is 0.35 × radius wide, so for
    // radius 10 the red band runs from 3.75 to 7.25 units out.
    painter.setPen(QPen(kMarkRing, radius * 0.35));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius * 0.55, radius * 0.55);
}

}  // namespace

QImage programIconImage(int size) {
    QImage canvas(size, size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on every coordinate is on the 48-unit grid; for a size of 16 one unit is a third
    // of a pixel.
    painter.scale(size / kGrid, size / kGrid);
    // Inset by 1.5 units so the 2-unit rim pen, centred on the outline, stays inside the canvas
    // instead of being cut off at its edges.
    paintTile(painter, QRectF(0, 0, kGrid, kGrid).adjusted(1.5, 1.5, -1.5, -1.5));
    paintPlus(painter, QPointF(19, 19), 12, 8);
    // The mark is painted last, so where it meets the lower-right ends of the plus it lies on top.
    paintMark(painter, QPointF(34, 34), 10);
    painter.end();
    return canvas;
}

QIcon programIcon(std::initializer_list<int> sizes) {
    QIcon icon;
    // Each size is painted on its own at that size rather than scaled from one image.
    for (const int size : sizes) icon.addPixmap(QPixmap::fromImage(programIconImage(size)));
    return icon;
}

}  // namespace icon
