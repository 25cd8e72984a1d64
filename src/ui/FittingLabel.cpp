// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/FittingLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace ui {

// Steps down one pixel at a time from the label's own size and returns the first size at which the
// whole text fits the contents width. For example, a 16 px font whose text needs 15 px to fit
// returns 15 px.
QFont FittingLabel::fittedFont() const {
    QFont fitted = font();
    const int room = contentsRect().width();
    // A font set in points has no pixel size (pixelSize() is not positive), so its metrics height
    // is the starting size.
    const int own = fitted.pixelSize() > 0 ? fitted.pixelSize() : QFontMetrics(fitted).height();
    for (int pixels = own; pixels >= kSmallestPixels; --pixels) {
        fitted.setPixelSize(pixels);
        if (QFontMetrics(fitted).horizontalAdvance(text()) <= room) return fitted;
    }
    // When even kSmallestPixels is too wide, that size is used, or the label's own size if it is
    // smaller; paintEvent then elides what still overflows.
    fitted.setPixelSize(std::min(own, kSmallestPixels));
    return fitted;
}

void FittingLabel::paintEvent(QPaintEvent* event) {
    // Text that fits in the label's font is painted by QLabel unchanged.
    if (QFontMetrics(font()).horizontalAdvance(text()) <= contentsRect().width()) {
        QLabel::paintEvent(event);
        return;
    }
    // The background is filled by the widget itself (auto-fill); only the
    // text is drawn here.
    QPainter painter(this);
    const QFont fitted = fittedFont();
    painter.setFont(fitted);
    const QRect room = contentsRect();
    const QString shown = QFontMetrics(fitted).elidedText(text(), Qt::ElideRight, room.width());
    style()->drawItemText(&painter, room, static_cast<int>(alignment()), palette(), isEnabled(),
                          shown, foregroundRole());
}

}  // namespace ui
