// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ScreenWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QWindow>

#include "ui/KeyboardFocusFrame.h"
#include "ui/ScreenReader.h"

ScreenWindow::ScreenWindow() : QWidget(nullptr) {
    screenreader::install();
    new KeyboardFocusFrame(this);
}

void ScreenWindow::closeEvent(QCloseEvent* event) {
    // Only the program's flow destroys windows, so the frame's close button asks the screen to
    // leave the way its own button would.
    event->ignore();
    closedFromFrame();
}

void ScreenWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window hidden and shown again at once (the result screen after a name is saved) is still
    // the desktop's focus window, so no activation reaches it; but hiding took its active state
    // from the widgets, and no control would have the keyboard focus that screen readers tell.
    // It takes its active state back, and with it the control that had the focus.
    if (QGuiApplication::focusWindow() == windowHandle() && QApplication::activeWindow() != this) {
        QApplication::setActiveWindow(this);
    }
}
