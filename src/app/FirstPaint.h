// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <optional>

class QWidget;

namespace app {

// How long work left for a window's first paint waits at most: a window that starts hidden
// behind others may never be painted.
constexpr int kFirstPaintDeadlineMs = 1000;

// Runs actions around a window's first paint, once: atPaint as the paint begins, and
// afterPaint in the next turn of the event loop, when the painted window has reached the
// screen. With a deadline, afterPaint runs by then even if nothing was painted (a window
// that starts hidden behind others may never be); with no window it runs at once.
void onFirstPaint(QWidget* window, std::function<void()> atPaint, std::function<void()> afterPaint,
                  std::optional<int> deadlineMs = std::nullopt);

}  // namespace app
