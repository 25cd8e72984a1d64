#include "app/ScreenWindow.h"

#include <QCloseEvent>

#include "app/AppContext.h"

ScreenWindow::ScreenWindow(AppContext& app) : QWidget(nullptr), app_(app) {}

void ScreenWindow::closeEvent(QCloseEvent* event) {
    // The registry alone destroys windows, so the frame's close button only
    // asks the screen to leave the way its own button would.
    event->ignore();
    closedFromFrame();
}
