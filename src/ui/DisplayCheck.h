// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

// Qt aborts the program when its window system cannot be reached; checked
// before the application object is made, a missing display is told in one
// line instead. Platforms that need no display (offscreen, for the tests)
// always pass.
struct DisplayEnvironment {
    // The value of an environment variable, empty when unset.
    std::function<QByteArray(const char*)> variable;
    // Whether an X server answers on the given DISPLAY value.
    std::function<bool(const QByteArray&)> xServerAnswers;
};

// Why no window can be shown; empty when one can (or when it cannot be told).
QString missingDisplay(const DisplayEnvironment& environment);

// The environment of this process, with a real connection attempt to X.
DisplayEnvironment processDisplayEnvironment();

// The environment of this process, trusting that a named X display answers: it tells only
// what needs no connection (no display named at all).
DisplayEnvironment processDisplayEnvironmentUnasked();

// Made just before the application object, so that a start with a display pays for no
// connection of its own: while it lives, Qt's fatal message (no window system could be
// reached) ends the program with status 1 and the one line the reason gives, in place of
// Qt's advice on platform plugins. When the reason is empty, Qt ends the program its own way.
// Messages Qt gives meanwhile are held, and passed on in order when the watch goes.
class DisplayFailureWatch {
  public:
    explicit DisplayFailureWatch(std::function<QString()> reason);
    ~DisplayFailureWatch();
    DisplayFailureWatch(const DisplayFailureWatch&) = delete;
    DisplayFailureWatch& operator=(const DisplayFailureWatch&) = delete;

  private:
    struct State;
    std::unique_ptr<State> state_;
    // Qt's message handler is a plain function: it reaches the one watch alive through this.
    static State* watching_;
};
