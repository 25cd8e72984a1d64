// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/KeyboardFocusFrame.h"

#include <QApplication>
#include <QPainter>

namespace ui {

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
    // A yellow band between two black lines: it stands out on every colour of the program,
    // light keys and dark panels alike.
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    const QRect outer = rect();
    const QRegion ring =
        QRegion(outer).subtracted(QRegion(outer.adjusted(kWidth, kWidth, -kWidth, -kWidth)));
    painter.setClipRegion(ring);
    painter.fillRect(outer, Qt::black);
    painter.fillRect(outer.adjusted(1, 1, -1, -1), QColor(255, 230, 0));
    painter.fillRect(outer.adjusted(kWidth - 1, kWidth - 1, 1 - kWidth, 1 - kWidth), Qt::black);
}

}  // namespace ui
