// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>

namespace ui {

namespace {

// The classic "Windows" look with two changes the program needs:
// - no dotted focus rectangle: a pupil who only clicked sees no mark, and a
//   keyboard user sees the program's own yellow frame (KeyboardFocusFrame);
// - a push button that is checked, so that screen readers can tell which
//   mode or size is chosen, looks the same as an unchecked one: the screens
//   show the choice by colour, as they always have.
class ProgramStyle : public QProxyStyle {
  public:
    ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_FrameFocusRect) return;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        const bool pushButton = element == CE_PushButton || element == CE_PushButtonBevel ||
                                element == CE_PushButtonLabel;
        if (button != nullptr && pushButton && (button->state & State_On)) {
            QStyleOptionButton plain = *button;
            plain.state &= ~State_On;
            QProxyStyle::drawControl(element, &plain, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

}  // namespace

void useProgramLook() {
    QApplication::setStyle(new ProgramStyle);
    QApplication::setPalette(programPalette());
}

QPalette programPalette() {
    const QColor face(212, 208, 200);
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor grey(128, 128, 128);
    struct RoleColour {
        QPalette::ColorRole role;
        QColor colour;
        QColor disabled;
    };
    const RoleColour roles[] = {
        {QPalette::Window, face, face},
        {QPalette::WindowText, black, grey},
        {QPalette::Base, white, face},
        {QPalette::AlternateBase, QColor(233, 231, 227), QColor(233, 231, 227)},
        {QPalette::ToolTipBase, QColor(255, 255, 225), QColor(255, 255, 225)},
        {QPalette::ToolTipText, black, black},
        {QPalette::PlaceholderText, grey, grey},
        {QPalette::Text, black, grey},
        {QPalette::Button, face, face},
        {QPalette::ButtonText, black, grey},
        {QPalette::BrightText, white, white},
        {QPalette::Light, white, white},
        {QPalette::Midlight, QColor(233, 231, 227), QColor(233, 231, 227)},
        {QPalette::Dark, grey, grey},
        {QPalette::Mid, QColor(160, 160, 160), QColor(160, 160, 160)},
        {QPalette::Shadow, QColor(64, 64, 64), QColor(64, 64, 64)},
        {QPalette::Highlight, QColor(10, 36, 106), grey},
        {QPalette::HighlightedText, white, white},
        {QPalette::Link, QColor(0, 0, 255), QColor(0, 0, 255)},
        {QPalette::LinkVisited, QColor(128, 0, 128), QColor(128, 0, 128)},
    };
    // Every role of every group is set, so nothing falls through to the
    // desktop's palette.
    QPalette palette;
    for (const RoleColour& entry : roles) {
        palette.setColor(QPalette::Active, entry.role, entry.colour);
        palette.setColor(QPalette::Inactive, entry.role, entry.colour);
        palette.setColor(QPalette::Disabled, entry.role, entry.disabled);
    }
    return palette;
}

QColor buttonFace() { return QApplication::palette().color(QPalette::Button); }

void setBackground(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, colour);
    if (qobject_cast<QAbstractButton*>(control) != nullptr) {
        palette.setColor(QPalette::Button, colour);
    }
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

QColor background(const QWidget* control) {
    return control->palette().color(control->backgroundRole());
}

void setForeground(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    control->setPalette(palette);
}

void makeTransparent(QLabel* label) {
    label->setAutoFillBackground(false);
    label->setAttribute(Qt::WA_TranslucentBackground);
}

namespace {

// Accepts pointer moves so that they do not travel on to the window.
class PointerMoveSink : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseMove) {
            event->accept();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void keepPointerMoves(QWidget* control) {
    control->setMouseTracking(true);
    control->installEventFilter(new PointerMoveSink(control));
}

ShapeBox::ShapeBox(QWidget* parent, Corners corners, const QColor& fill)
    : QWidget(parent), corners_(corners), fill_(fill) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeBox::setFillColor(const QColor& colour) {
    fill_ = colour;
    update();
}

void ShapeBox::paintEvent(QPaintEvent*) {
    // Drawn without smoothing: the design's shapes have crisp edges, and a
    // smoothed rim would blend the fill into whatever lies behind.
    QPainter painter(this);
    const QRectF box = QRectF(rect());
    const qreal radius = corners_ == Corners::Rounded ? qMin(box.width(), box.height()) / 6.0 : 0;
    QPainterPath outline;
    outline.addRoundedRect(box, radius, radius);
    painter.fillPath(outline, fill_);
    if (hatch_.isValid()) {
        painter.save();
        painter.setClipPath(outline);
        painter.setPen(QPen(hatch_, 1));
        const int step = 6;
        for (int x = -height(); x < width(); x += step) {
            painter.drawLine(QPointF(x, 0), QPointF(x + height(), height()));
        }
        painter.restore();
    }
    if (border_.isValid()) {
        // A one-pixel pen without smoothing covers the pixel right of and
        // below its line, so the border runs one pixel inside the box.
        QPainterPath edge;
        edge.addRoundedRect(box.adjusted(0, 0, -1, -1), radius, radius);
        painter.setPen(QPen(border_, 1));
        painter.drawPath(edge);
    }
}

}  // namespace ui
