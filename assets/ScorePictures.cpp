// SPDX-License-Identifier: GPL-3.0-or-later

#include <QPainter>
#include <array>

#include "PaintKit.h"
#include "Pictures.h"
#include "storage/ProgramFiles.h"

namespace assets {

namespace {

enum class Decoration { BigStars, Stars, SmallStars, Flowers };

// How one band of scores looks: every score gets a bright card and a kind
// word; the stars grow with the score, and the lowest band gets flowers
// and an invitation to correct the answers, which the pupil does next.
struct ScoreLook {
    int lowestScore;
    QColor card;
    QColor rim;
    QColor number;
    Decoration decoration;
    const char* cheer;
};

const std::array<ScoreLook, 4> kLooks{{
    {100,
     {255, 246, 190},
     {255, 160, 0},
     {230, 30, 40},
     Decoration::BigStars,
     "まんてん！すごいね！"},
    {80, {255, 232, 242}, {240, 100, 160}, {210, 30, 110}, Decoration::Stars, "よく できたね！"},
    {50, {226, 244, 255}, {60, 150, 235}, {20, 80, 200}, Decoration::SmallStars, "がんばったね！"},
    {0, {234, 252, 226}, {90, 180, 70}, {30, 125, 40}, Decoration::Flowers, "なおして みよう！"},
}};

const QColor kStarFill(255, 210, 0);
const QColor kStarRim(215, 110, 0);
const QColor kPetal(255, 140, 180);
const QColor kFlowerHeart(255, 215, 0);
const QColor kCheerText(70, 50, 40);
// The test screen's designed background: the card's rounded corners blend into it.
const QColor kScreenGround(64, 144, 144);

constexpr qreal kCardRadius = 18;
constexpr qreal kSideCentre = 30;  // distance of a side decoration's centre from the card's edge
constexpr qreal kNumberTop = 6;
constexpr qreal kNumberHeight = 72;
constexpr qreal kCheerTop = 84;
constexpr qreal kCheerHeight = 24;

const ScoreLook& lookFor(int score) {
    for (const auto& look : kLooks) {
        if (score >= look.lowestScore) return look;
    }
    return kLooks.back();
}

void paintCard(QPainter& painter, const ScoreLook& look) {
    const QRectF card = QRectF(QPointF(0, 0), QSizeF(kScoreSize)).adjusted(2.5, 2.5, -2.5, -2.5);
    painter.setPen(QPen(look.rim, 4));
    painter.setBrush(look.card);
    painter.drawRoundedRect(card, kCardRadius, kCardRadius);
}

void drawStar(QPainter& painter, QPointF centre, qreal radius) {
    painter.setPen(QPen(kStarRim, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(kStarFill);
    painter.drawPath(starOutline(centre, radius));
}

void drawFlower(QPainter& painter, QPointF centre, qreal radius) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPetal);
    const qreal petal = radius * 0.45;
    for (int i = 0; i < 5; ++i) {
        QTransform turn;
        turn.translate(centre.x(), centre.y());
        turn.rotate(72.0 * i);
        painter.drawEllipse(turn.map(QPointF(0, -radius + petal)), petal, petal);
    }
    painter.setBrush(kFlowerHeart);
    painter.drawEllipse(centre, radius * 0.35, radius * 0.35);
}

// The same decoration on both sides of the number.
void paintDecoration(QPainter& painter, Decoration decoration) {
    const qreal middle = kNumberTop + kNumberHeight / 2;
    const std::array<QPointF, 2> sides{QPointF(kSideCentre, middle),
                                       QPointF(kScoreSize.width() - kSideCentre, middle)};
    for (const QPointF& side : sides) {
        const qreal inward = side.x() < kScoreSize.width() / 2 ? 1 : -1;
        switch (decoration) {
            case Decoration::BigStars:
                drawStar(painter, side, 23);
                // Little sparkles round the big star, towards the number.
                drawStar(painter, side + QPointF(inward * 14, -27), 8);
                drawStar(painter, side + QPointF(inward * 16, 24), 6);
                break;
            case Decoration::Stars:
                drawStar(painter, side, 19);
                break;
            case Decoration::SmallStars:
                drawStar(painter, side, 14);
                break;
            case Decoration::Flowers:
                drawFlower(painter, side, 15);
                break;
        }
    }
}

// "１００" large and "てん" half as large, on one baseline; full-width digits
// for their plain zero.
QPainterPath scoreOutline(int score) {
    QString digits;
    for (const QChar digit : QString::number(score)) digits += QChar(u'０' + digit.digitValue());
    QPainterPath outline = inkSetOutline(digits, 80, 6);
    const QPainterPath unit = textOutline(QStringLiteral("てん"), 38);
    outline.addPath(unit.translated(outline.boundingRect().right() + 4, 0));
    return outline;
}

Picture paintScore(int score) {
    const ScoreLook& look = lookFor(score);
    QImage canvas = blankCanvas(kScoreSize);
    QPainter painter(&canvas);
    prepareForPainting(painter);
    paintCard(painter, look);
    paintDecoration(painter, look.decoration);
    const qreal sideRoom = 2 * kSideCentre + 2;
    const QRectF numberBox(sideRoom, kNumberTop, kScoreSize.width() - 2 * sideRoom, kNumberHeight);
    drawBordered(painter, fittedInto(scoreOutline(score), numberBox), look.number,
                 QColor(255, 255, 255), 2.5, 1.2);
    const QRectF cheerBox(20, kCheerTop, kScoreSize.width() - 40, kCheerHeight);
    const QPainterPath cheer = textOutline(QString::fromUtf8(look.cheer), kCheerHeight - 4);
    drawBordered(painter, fittedInto(cheer, cheerBox), kCheerText, kCheerText, 0.3);
    painter.end();
    return {storage::scorePictureName(score), canvas, Flattening{kScreenGround, true}};
}

}  // namespace

std::vector<Picture> scorePictures() {
    std::vector<Picture> pictures;
    for (int score = 0; score <= 100; score += 10) pictures.push_back(paintScore(score));
    return pictures;
}

}  // namespace assets
