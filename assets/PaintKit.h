// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

namespace assets {

// The Japanese gothic face the program's screens use, so the pictures match
// the captions around them. Empty when no Japanese face exists.
QString pictureFontFamily();

// How many image pixels a picture has per screen pixel: 1 for the pictures
// themselves, 2 for their "@2x" cuts that high-density screens show. The
// painters draw in screen pixels either way.
void setCanvasScale(int scale);

// A fully transparent canvas to paint a picture on, `size` screen pixels
// large, with the canvas scale's pixels per screen pixel.
QImage blankCanvas(QSize size);

// A painter with anti-aliasing on: flattening turns soft edges into the
// colours of the ground the picture lies on.
void prepareForPainting(QPainter& painter);

// The outline of a text with its baseline at y = 0, starting at x = 0.
QPainterPath textOutline(const QString& text, int pixelSize, bool bold = true);

// The outline of a text whose letters are set one after another by their
// ink, `gap` pixels apart. Used with full-width digits and letters, whose
// zero has no slash in Japanese faces but whose cells are too wide to read
// as one number.
QPainterPath inkSetOutline(const QString& text, int pixelSize, qreal gap, bool bold = true);

// The outline scaled (never stretched) to fit the box, centred on it by its
// visible ink rather than font metrics, so digits sit truly in the middle.
QPainterPath fittedInto(const QPainterPath& outline, const QRectF& box);

// Fills an outline, after stroking a border of the given width around it;
// the border keeps letters readable on any ground. `weight` thickens the
// letters themselves by that many pixels on each side, for faces whose bold
// is too thin for a big cheerful number.
void drawBordered(QPainter& painter, const QPainterPath& outline, QColor fill, QColor border,
                  qreal borderWidth, qreal weight = 0);

// A five-pointed star with rounded looks, its top point up.
QPainterPath starOutline(QPointF centre, qreal radius);

}  // namespace assets
