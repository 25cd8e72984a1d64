// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/TextFit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace ui {

namespace {

// Text of a label that is drawn as text: not a picture, not rich text.
const QLabel* textLabel(const QWidget* control) {
    // Gives null for a control that is not a label, for an empty text and for a label showing a
    // pixmap, so such labels have no text room.
    const auto* label = qobject_cast<const QLabel*>(control);
    if (label == nullptr || label->text().isEmpty()) return nullptr;
    if (!label->pixmap().isNull()) return nullptr;
    return label;
}

}  // namespace

std::optional<QRect> textRoom(const QWidget* control) {
    if (const QLabel* label = textLabel(control)) {
        // A negative indent counts as none; a positive one is taken off both sides of the contents
        // rectangle.
        const int indent = label->indent() > 0 ? label->indent() : 0;
        return label->contentsRect().adjusted(indent, 0, -indent, 0);
    }
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        if (button->text().isEmpty()) return std::nullopt;
        // The room comes from the current style's contents rectangle, so it follows the style's
        // own bevel and padding.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    if (const auto* option = qobject_cast<const QRadioButton*>(control)) {
        if (option->text().isEmpty()) return std::nullopt;
        QStyleOptionButton style;
        style.initFrom(option);
        style.text = option->text();
        // For an option this is the part beside the round indicator, where its text is drawn.
        return option->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, option);
    }
    return std::nullopt;
}

bool textFits(const QWidget* control, const QFont& font) {
    const std::optional<QRect> room = textRoom(control);
    // A control without a text room counts as fitting, so fittedTextFont() keeps the designed font
    // for it.
    if (!room) return true;
    const QFontMetrics metrics(font);
    // A wrapped label is measured as a block inside the room, and it fits only when the wrapped
    // text is neither taller nor wider than the room.
    if (const QLabel* label = textLabel(control); label != nullptr && label->wordWrap()) {
        const QRect needed =
            metrics.boundingRect(*room, Qt::TextWordWrap | label->alignment(), label->text());
        return needed.height() <= room->height() && needed.width() <= room->width();
    }
    QString text;
    if (const QLabel* label = textLabel(control)) text = label->text();
    // QAbstractButton covers both push buttons and options; a label is not a button, so it keeps
    // the label's text.
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) text = button->text();
    // Ampersands are taken out before measuring, as a button draws a single one as the underline
    // of the next letter rather than as a character.
    text.remove(QLatin1Char('&'));
    // One line a text line: each must be as narrow as the room.
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (metrics.horizontalAdvance(line) > room->width()) return false;
    }
    return true;
}

QFont fittedTextFont(const QWidget* control, const QFont& designed) {
    if (textFits(control, designed)) return designed;
    QFont fitted = designed;
    // A font set in points has no pixel size, so the height of its metrics serves as its starting
    // size.
    const int own =
        designed.pixelSize() > 0 ? designed.pixelSize() : QFontMetrics(designed).height();
    // Steps down one pixel at a time and keeps the first size that fits; an own size of 14 tries
    // 13 down to 7.
    for (int pixels = own - 1; pixels > kSmallestTextPixels; --pixels) {
        fitted.setPixelSize(pixels);
        if (textFits(control, fitted)) return fitted;
    }
    // When no size fits, the text is drawn at 6 pixels, or at its own size if that is already
    // smaller: 14 gives 6, and 5 stays 5.
    fitted.setPixelSize(std::min(own, kSmallestTextPixels));
    return fitted;
}

}  // namespace ui
