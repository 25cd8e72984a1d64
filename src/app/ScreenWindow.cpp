// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ScreenWindow.h"

#include <QCloseEvent>

#include "app/AppContext.h"
#include "app/KeyboardFocusFrame.h"
#include "app/ScreenReader.h"

ScreenWindow::ScreenWindow(AppContext& app) : QWidget(nullptr), app_(app) {
    screenreader::install();
    new KeyboardFocusFrame(this);
}

void ScreenWindow::closeEvent(QCloseEvent* event) {
    // The registry alone destroys windows, so the frame's close button only
    // asks the screen to leave the way its own button would.
    event->ignore();
    closedFromFrame();
}
