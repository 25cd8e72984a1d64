// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointer>
#include <array>
#include <functional>
#include <memory>

#include "app/ScreenId.h"
#include "ui/ScreenWindow.h"

namespace app {

// Opens, hides and closes the screens. A closed screen is built afresh and
// its Load runs when it is shown; a hidden one is only made visible again.
class ScreenRegistry {
  public:
    enum class Status { Closed, Hidden, Visible };
    using Factory = std::function<std::unique_ptr<ui::ScreenWindow>()>;

    ScreenRegistry();
    ~ScreenRegistry();
    ScreenRegistry(const ScreenRegistry&) = delete;
    ScreenRegistry& operator=(const ScreenRegistry&) = delete;

    void setFactory(ScreenId id, Factory factory);

    // Closed: build, Load, then make visible, centred. Hidden: make visible as
    // left. Visible: bring to the front.
    void show(ScreenId id);
    void hide(ScreenId id);
    // Destroys the window and its controls; the screen's variables stay.
    void close(ScreenId id);
    // Closes every window at once and stops the program.
    void endProgram();

    Status status(ScreenId id) const;
    ui::ScreenWindow* window(ScreenId id) const;
    template <class Screen>
    Screen* windowAs(ScreenId id) const {
        return dynamic_cast<Screen*>(window(id));
    }
    bool ended() const { return ended_; }

    // What ending the program does once every window is gone; quits the
    // event loop unless a test sets something else.
    void setEndHandler(std::function<void()> handler) { endHandler_ = std::move(handler); }

  private:
    struct Slot {
        Factory factory;
        QPointer<ui::ScreenWindow> window;
    };
    Slot& slot(ScreenId id) { return slots_[static_cast<int>(id)]; }
    const Slot& slot(ScreenId id) const { return slots_[static_cast<int>(id)]; }
    static void destroy(QPointer<ui::ScreenWindow>& window);

    std::array<Slot, kScreenCount> slots_;
    std::function<void()> endHandler_;
    bool ended_ = false;
};

}  // namespace app
