// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ScreenRegistry.h"

#include <QCoreApplication>

namespace app {

ScreenRegistry::ScreenRegistry() : endHandler_([] { QCoreApplication::exit(0); }) {}

ScreenRegistry::~ScreenRegistry() {
    for (Slot& s : slots_) delete s.window.data();
}

void ScreenRegistry::setFactory(ScreenId id, Factory factory) {
    slot(id).factory = std::move(factory);
}

void ScreenRegistry::show(ScreenId id) {
    if (ended_) return;
    Slot& s = slot(id);
    if (s.window.isNull()) {
        if (!s.factory) return;
        s.window = s.factory().release();
        s.window->load();
        // Load may have ended the program or closed this very screen.
        if (ended_ || s.window.isNull()) return;
        // The window centres itself on the desktop as it is shown (its layout
        // knows its size, the frame and the room the desktop leaves).
        s.window->show();
        return;
    }
    s.window->show();
    s.window->raise();
    s.window->activateWindow();
}

void ScreenRegistry::hide(ScreenId id) {
    if (ended_) return;
    if (ui::ScreenWindow* w = window(id)) w->hide();
}

void ScreenRegistry::close(ScreenId id) {
    if (ended_) return;
    destroy(slot(id).window);
}

void ScreenRegistry::endProgram() {
    if (ended_) return;
    ended_ = true;
    for (Slot& s : slots_) destroy(s.window);
    if (endHandler_) endHandler_();
}

ScreenRegistry::Status ScreenRegistry::status(ScreenId id) const {
    const ui::ScreenWindow* w = window(id);
    if (w == nullptr) return Status::Closed;
    return w->isVisible() ? Status::Visible : Status::Hidden;
}

ui::ScreenWindow* ScreenRegistry::window(ScreenId id) const { return slot(id).window.data(); }

void ScreenRegistry::destroy(QPointer<ui::ScreenWindow>& window) {
    if (window.isNull()) return;
    // The window may be closing itself from one of its own handlers, so it
    // goes away at once for the pupil and is deleted when the handler is done.
    ui::ScreenWindow* doomed = window.data();
    window.clear();
    doomed->hide();
    doomed->deleteLater();
}

}  // namespace app
