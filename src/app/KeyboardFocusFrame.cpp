#include "app/KeyboardFocusFrame.h"

#include <QApplication>
#include <QPainter>

KeyboardFocusFrame::KeyboardFocusFrame(QWidget* window) : QFocusFrame(window), window_(window) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    // Focus changes reach the focused control, not its window, so the frame listens to them all
    // and keeps those of its own window.
    qApp->installEventFilter(this);
}

bool KeyboardFocusFrame::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget == this || widget->window() != window_) return false;
    switch (event->type()) {
        // Qt also moves the focus with the Tab reason when a clicked button hides itself, so
        // only a key press, never the reason of a focus change, tells that the keyboard is used.
        case QEvent::FocusIn:
            follow(widget);
            break;
        case QEvent::KeyPress:
            if (!keyboardInUse_) {
                keyboardInUse_ = true;
                place();
            }
            break;
        case QEvent::MouseButtonPress:
            keyboardInUse_ = false;
            place();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            if (widget == control_) place();
            break;
        default:
            break;
    }
    return false;
}

void KeyboardFocusFrame::follow(QWidget* control) {
    control_ = control == window_ ? nullptr : control;
    place();
}

void KeyboardFocusFrame::place() {
    if (!keyboardInUse_ || control_.isNull() || !control_->isVisible()) {
        hide();
        return;
    }
    const QPoint topLeft = control_->mapTo(window_, QPoint(0, 0));
    setGeometry(QRect(topLeft, control_->size()).adjusted(-kWidth, -kWidth, kWidth, kWidth));
    show();
    raise();
}

void KeyboardFocusFrame::paintEvent(QPaintEvent*) {
    // Black outside, yellow inside: one of the two stands out on every colour of the program.
    QPainter painter(this);
    const int half = kWidth / 2;
    const QRect outer = rect();
    painter.fillRect(outer.x(), outer.y(), outer.width(), half, Qt::black);
    painter.fillRect(outer.x(), outer.bottom() - half + 1, outer.width(), half, Qt::black);
    painter.fillRect(outer.x(), outer.y(), half, outer.height(), Qt::black);
    painter.fillRect(outer.right() - half + 1, outer.y(), half, outer.height(), Qt::black);
    const QRect inner = outer.adjusted(half, half, -half, -half);
    const QColor yellow(255, 230, 0);
    painter.fillRect(inner.x(), inner.y(), inner.width(), half, yellow);
    painter.fillRect(inner.x(), inner.bottom() - half + 1, inner.width(), half, yellow);
    painter.fillRect(inner.x(), inner.y(), half, inner.height(), yellow);
    painter.fillRect(inner.right() - half + 1, inner.y(), half, inner.height(), yellow);
}
