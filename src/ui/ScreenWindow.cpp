// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ScreenWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

#include "ui/KeyboardFocusFrame.h"
#include "ui/ScreenReader.h"

namespace ui {

namespace {

// Enter means what the screen makes of it, whatever the desktop. Some platform themes (GNOME's,
// GTK's, and with them XFCE and Debian's and Ubuntu's default desktops) make Enter press the
// focused button, as Space does: the answer box that has the keyboard would be pressed again and
// empty the answer just typed, and the name keyboard would type its letter once more instead of
// saving the name. So Enter never reaches a button of the window; it goes to the button's parent
// as it does on the other desktops, where a button lets Enter pass, and from there to the screen.
class EnterToTheScreen : public QObject {
  public:
    explicit EnterToTheScreen(QWidget* window) : QObject(window), window_(window) {
        // A key goes to the focused control, not its window, so all keys are looked at and
        // those of this window's buttons kept.
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (button == nullptr || button->window() != window_ || button == window_) return false;
        QWidget* parent = button->parentWidget();
        if (parent != nullptr) QCoreApplication::sendEvent(parent, event);
        return true;
    }

  private:
    QWidget* window_;
};

}  // namespace

ScreenWindow::ScreenWindow() : QWidget(nullptr) {
    screenreader::install();
    new KeyboardFocusFrame(this);
    new EnterToTheScreen(this);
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

}  // namespace ui
