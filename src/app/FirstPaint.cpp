// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/FirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace app {

namespace {

class FirstPaintWatch : public QObject {
  public:
    FirstPaintWatch(QWidget* window, std::function<void()> atPaint,
                    std::function<void()> afterPaint, std::optional<int> deadlineMs)
        : QObject(window), atPaint_(std::move(atPaint)), afterPaint_(std::move(afterPaint)) {
        window->installEventFilter(this);
        if (deadlineMs) QTimer::singleShot(*deadlineMs, this, [this] { finish(); });
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        watched->removeEventFilter(this);
        if (atPaint_) std::exchange(atPaint_, nullptr)();
        // The window and its controls are painted and flushed to the display in this same
        // turn of the event loop; the next turn comes after.
        QTimer::singleShot(0, this, [this] { finish(); });
        return false;
    }

  private:
    void finish() {
        if (afterPaint_) std::exchange(afterPaint_, nullptr)();
        deleteLater();
    }

    std::function<void()> atPaint_;
    std::function<void()> afterPaint_;
};

}  // namespace

void onFirstPaint(QWidget* window, std::function<void()> atPaint, std::function<void()> afterPaint,
                  std::optional<int> deadlineMs) {
    if (window == nullptr) {
        if (afterPaint) afterPaint();
        return;
    }
    new FirstPaintWatch(window, std::move(atPaint), std::move(afterPaint), deadlineMs);
}

}  // namespace app
