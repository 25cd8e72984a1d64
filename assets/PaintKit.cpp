// SPDX-License-Identifier: GPL-3.0-or-later

#include "PaintKit.h"

#include <QFont>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "fonts/Fonts.h"

namespace assets {

QString pictureFontFamily() { return fonts::japaneseFontFamily(); }

namespace {
// Shared by the painters through blankCanvas; callers set it before painting and put it back to 1
// afterwards.
int canvasScale = 1;
}  // namespace

void setCanvasScale(int scale) { canvasScale = scale; }

// A 40×40 key at scale 2 becomes an 80×80 image; the device pixel ratio makes a painter's
// coordinates still run from 0 to 40.
QImage blankCanvas(QSize size) {
    QImage canvas(size * canvasScale, QImage::Format_ARGB32_Premultiplied);
    // A painter on the canvas then works in screen pixels.
    canvas.setDevicePixelRatio(canvasScale);
    canvas.fill(Qt::transparent);
    return canvas;
}

void prepareForPainting(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

QPainterPath textOutline(const QString& text, int pixelSize, bool bold) {
    // Static, so the family is looked up only on the first call.
    static const QString family = pictureFontFamily();
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    QPainterPath outline;
    outline.addText(0, 0, font, text);
    return outline;
}

// Each glyph is shifted so that its ink's left edge lies at nextLeft, and the font's advance is
// ignored. With ink widths 20 and 18 and a gap of 1.5, the second letter's ink starts at 21.5. A
// letter with no ink adds only the gap.
QPainterPath inkSetOutline(const QString& text, int pixelSize, qreal gap, bool bold) {
    QPainterPath outline;
    qreal nextLeft = 0;
    for (const QChar letter : text) {
        const QPainterPath glyph = textOutline(QString(letter), pixelSize, bold);
        const QRectF ink = glyph.boundingRect();
        outline.addPath(glyph.translated(nextLeft - ink.left(), 0));
        nextLeft += ink.width() + gap;
    }
    return outline;
}

QPainterPath fittedInto(const QPainterPath& outline, const QRectF& box) {
    const QRectF ink = outline.boundingRect();
    // An outline with no width or height is returned unchanged, which avoids dividing by zero.
    if (ink.isEmpty()) return outline;
    // The smaller ratio keeps the aspect: ink 50×20 in a 70×22 box scales by min(1.4, 1.1) = 1.1.
    const qreal scale = std::min(box.width() / ink.width(), box.height() / ink.height());
    QTransform transform;
    // The steps apply to points in reverse order: the ink centre goes to the origin, is scaled,
    // then moves to the box centre.
    transform.translate(box.center().x(), box.center().y());
    transform.scale(scale, scale);
    transform.translate(-ink.center().x(), -ink.center().y());
    return transform.map(outline);
}

namespace {

void strokeAround(QPainter& painter, const QPainterPath& outline, QColor colour, qreal width) {
    // Half of a pen's width lies inside the outline, so the pen is doubled to show `width` outside
    // it.
    if (width <= 0) return;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, width * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(outline);
}

}  // namespace

void drawBordered(QPainter& painter, const QPainterPath& outline, QColor fill, QColor border,
                  qreal borderWidth, qreal weight) {
    painter.save();
    // The widest stroke goes first so that the later ones cover its inner half; save and restore
    // keep the caller's pen and brush.
    strokeAround(painter, outline, border, borderWidth + weight);
    strokeAround(painter, outline, fill, weight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(outline);
    painter.restore();
}

// Ten corners alternate between the full radius and 0.48 of it, 36° apart, starting at −90°, which
// is straight up with y pointing down.
QPainterPath starOutline(QPointF centre, qreal radius) {
    constexpr int kPoints = 5;
    constexpr qreal kInnerRatio = 0.48;
    QPainterPath star;
    for (int i = 0; i < 2 * kPoints; ++i) {
        const qreal r = (i % 2 == 0) ? radius : radius * kInnerRatio;
        const qreal angle = -std::numbers::pi / 2 + i * std::numbers::pi / kPoints;
        const QPointF corner(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
        if (i == 0) {
            star.moveTo(corner);
        } else {
            star.lineTo(corner);
        }
    }
    star.closeSubpath();
    return star;
}

}  // namespace assets
