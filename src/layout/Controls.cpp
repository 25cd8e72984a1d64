/*
 * Helpers that colour controls through their palettes, a filter that swallows pointer moves over a
 * control, and ShapeBox, a widget that ignores the mouse and paints a filled shape with optional
 * rounded corners, hatching and border. The colour helpers set a window role and a button role
 * together, so labels, frames and buttons all take the colour. ShapeBox keeps its colours in
 * fields and repaints after each change.
 */
#include "layout/Controls.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace layout {

QColor buttonFace() { return QApplication::palette().color(QPalette::Button); }

void setBackground(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, colour);
    // Labels and frames paint their background from the Window role, buttons from the Button role;
    // both are set so any control takes the colour.
    palette.setColor(QPalette::Button, colour);
    control->setPalette(palette);
    // Without auto-fill the widget does not paint its palette background, so the colour would not
    // show.
    control->setAutoFillBackground(true);
}

QColor background(const QWidget* control) {
    // Reads the role the control itself paints its background with, so it returns what
    // setBackground put there for labels and buttons alike.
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
            // Returning true ends the event here, so the window beneath never receives the move.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void keepPointerMoves(QWidget* control) {
    control->setMouseTracking(true);
    // Mouse tracking delivers moves with no button pressed; the filter is a child of the control
    // and is deleted with it.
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
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel border on whole pixels inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The radius is a sixth of the shorter side; square corners use 0, which gives a plain
    // rectangle.
    const qreal radius = corners_ == Corners::Rounded ? qMin(box.width(), box.height()) / 6.0 : 0;
    QPainterPath outline;
    outline.addRoundedRect(box, radius, radius);
    painter.fillPath(outline, fill_);
    if (hatch_.isValid()) {
        painter.save();
        painter.setClipPath(outline);
        painter.setPen(QPen(hatch_, 1));
        const int step = 6;
        // Starting at x = -height lets lines that begin left of the box still cross its lower-left
        // part, so the 45° lines, 6 pixels apart, cover the whole box; the clip keeps them inside
        // the outline.
        for (int x = -height(); x < width(); x += step) {
            painter.drawLine(QPointF(x, 0), QPointF(x + height(), height()));
        }
        painter.restore();
    }
    if (border_.isValid()) {
        painter.setPen(QPen(border_, 1));
        painter.drawPath(outline);
    }
}

}  // namespace layout
