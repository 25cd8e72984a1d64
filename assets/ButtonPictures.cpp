// SPDX-License-Identifier: GPL-3.0-or-later

#include <QPainter>
#include <functional>

#include "PaintKit.h"
#include "Pictures.h"
#include "fonts/ButtonColours.h"
#include "storage/ProgramFiles.h"

namespace assets {

namespace {

// The pictures cover the whole button, so they are painted on the button's
// own colour and the button looks the same with or without them.
const QColor kStartGround = fonts::kStartButtonColour;
const QColor kGradeGround = fonts::kGradeButtonColour;
const QColor kStartText(0, 90, 20);
const QColor kGradeText(0, 60, 140);
const QColor kBadgeOrange(255, 130, 0);
const QColor kBadgeWhite(255, 255, 255);
const QColor kMarkRed(225, 25, 25);

constexpr QRectF kBadge(4, 9, 22, 22);
constexpr qreal kTextLeft = 30;

using BadgeSymbol = std::function<void(QPainter&, const QRectF&)>;

// A "play" triangle: the test begins.
void drawStartSymbol(QPainter& painter, const QRectF& badge) {
    painter.setBrush(kBadgeOrange);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(badge);
    const QPointF c = badge.center();
    const QPolygonF triangle{{c.x() - 4, c.y() - 7}, {c.x() + 7, c.y()}, {c.x() - 4, c.y() + 7}};
    painter.setBrush(kBadgeWhite);
    painter.setPen(QPen(kBadgeWhite, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolygon(triangle);
}

// The teacher's red circle: the answers get marked.
void drawGradeSymbol(QPainter& painter, const QRectF& badge) {
    painter.setBrush(kBadgeWhite);
    painter.setPen(QPen(kGradeText, 1.5));
    painter.drawEllipse(badge);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kMarkRed, 3.5));
    painter.drawEllipse(badge.adjusted(5, 5, -5, -5));
}

// A turning arrow going clockwise: once more.
void drawAgainSymbol(QPainter& painter, const QRectF& badge) {
    painter.setBrush(kBadgeOrange);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(badge);
    const QRectF turn = badge.adjusted(5, 5, -5, -5);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kBadgeWhite, 2.5, Qt::SolidLine, Qt::RoundCap));
    // From twelve o'clock round the left and bottom to two o'clock.
    painter.drawArc(turn, 90 * 16, 300 * 16);
    // The arrowhead at twelve o'clock, pointing on clockwise.
    const QPointF top(turn.center().x(), turn.top());
    const QPolygonF head{
        {top.x() - 1, top.y() - 4.5}, {top.x() + 5, top.y()}, {top.x() - 1, top.y() + 4.5}};
    painter.setBrush(kBadgeWhite);
    painter.setPen(QPen(kBadgeWhite, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolygon(head);
}

Picture paintButton(const QString& caption, QColor ground, QColor ink, const BadgeSymbol& symbol,
                    const QString& fileName) {
    QImage canvas = blankCanvas(kBigButtonSize);
    canvas.fill(ground);
    QPainter painter(&canvas);
    prepareForPainting(painter);
    symbol(painter, kBadge);
    // A caption as large as the button's height allows; a long one shrinks
    // to fit its width. Letters are set close by their ink so that even
    // "もういちど" stays large enough to read at a glance.
    const QRectF textBox(kTextLeft, 9, kBigButtonSize.width() - kTextLeft - 2, 22);
    drawBordered(painter, fittedInto(inkSetOutline(caption, 22, 1.5), textBox), ink, ink, 0.4);
    painter.end();
    return {fileName, canvas, Flattening{ground, false}};
}

}  // namespace

std::vector<Picture> buttonPictures() {
    return {
        paintButton(QStringLiteral("はじめ"), kStartGround, kStartText, drawStartSymbol,
                    storage::pictureName(storage::Picture::Start)),
        paintButton(QStringLiteral("さいてん"), kGradeGround, kGradeText, drawGradeSymbol,
                    storage::pictureName(storage::Picture::Grade)),
        paintButton(QStringLiteral("もういちど"), kStartGround, kStartText, drawAgainSymbol,
                    storage::pictureName(storage::Picture::Again)),
    };
}

}  // namespace assets
