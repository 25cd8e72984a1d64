// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ScreenWindow.h"

#include <QCloseEvent>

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
