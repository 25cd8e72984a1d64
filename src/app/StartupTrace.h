// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

namespace app {

// Marks on the way from process start to the menu's first paint, for finding
// where start-up time goes. With PORATTA_KEISAN_TRACE set, each mark is one
// line on stderr: milliseconds since the zero point and since the mark
// before, the main thread's processor time and page faults so far and since the mark before,
// and what was done; a mark from a thread beside the main one says so and counts that
// thread's time and faults.
// The zero point is PORATTA_KEISAN_TRACE_ZERO (the
// CLOCK_MONOTONIC nanoseconds at which a launcher started the process) when
// given, else the first mark. Without the variable a mark costs one test of
// a flag read once.
namespace startuptrace {

bool enabled();

// Prints the mark when tracing.
void mark(const char* what);

// When tracing, marks the window's first paint, and the time its first
// paint is done, once.
void markFirstPaint(QWidget* window, const char* name);

}  // namespace startuptrace

}  // namespace app
