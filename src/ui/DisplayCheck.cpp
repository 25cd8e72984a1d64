// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/DisplayCheck.h"

#include <dlfcn.h>

#include <QList>

namespace ui {

namespace {

// The platforms Qt would try, in its order: QT_QPA_PLATFORM as given (a list
// separated by ";", each with optional ":arguments"), else by the session type.
QList<QByteArray> platformCandidates(const DisplayEnvironment& environment) {
    QByteArray chosen = environment.variable("QT_QPA_PLATFORM");
    if (chosen.isEmpty()) {
        chosen = environment.variable("XDG_SESSION_TYPE") == "wayland" ? QByteArray("wayland;xcb")
                                                                       : QByteArray("xcb");
    }
    QList<QByteArray> names;
    for (const QByteArray& entry : chosen.split(';')) {
        const QByteArray name = entry.split(':').front().trimmed();
        if (!name.isEmpty()) names.append(name);
    }
    return names;
}

// Asks libxcb, which Qt's X platform loads anyway, without linking to it.
bool realXServerAnswers(const QByteArray& display) {
    // Returns true when libxcb cannot be loaded, so an unknown answer never stops Qt from trying
    // the display itself.
    void* library = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) return true;  // cannot tell: let Qt try
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    const auto connect = reinterpret_cast<Connect>(dlsym(library, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(dlsym(library, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(dlsym(library, "xcb_disconnect"));
    bool answers = true;
    // If any of the three symbols is missing, answers stays true and Qt is left to try.
    if (connect != nullptr && hasError != nullptr && disconnect != nullptr) {
        void* connection = connect(display.constData(), nullptr);
        // xcb_connect hands back a connection object even when it fails, so its error state is
        // read and the object is disconnected in both cases.
        answers = hasError(connection) == 0;
        disconnect(connection);
    }
    dlclose(library);
    return answers;
}

}  // namespace

QString missingDisplay(const DisplayEnvironment& environment) {
    const QByteArray x = environment.variable("DISPLAY");
    const QByteArray wayland = environment.variable("WAYLAND_DISPLAY");
    QString reason;
    // The first candidate that can work ends the check with an empty reason. An X failure replaces
    // any earlier reason, while a Wayland failure fills only an empty one, so for "wayland;xcb"
    // with both failing the X reason is told.
    for (const QByteArray& platform : platformCandidates(environment)) {
        if (platform == "xcb") {
            if (x.isEmpty()) {
                reason = QStringLiteral("DISPLAY is not set");
            } else if (!environment.xServerAnswers(x)) {
                reason = QStringLiteral("cannot connect to the X display %1")
                             .arg(QString::fromLocal8Bit(x));
            } else {
                return {};
            }
        } else if (platform.startsWith("wayland")) {
            if (wayland.isEmpty()) {
                if (reason.isEmpty()) reason = QStringLiteral("WAYLAND_DISPLAY is not set");
            } else {
                return {};
            }
        } else {
            // Any platform name other than xcb or wayland* passes at once, even when it is not the
            // first candidate.
            return {};  // offscreen, vnc, eglfs, ...: Qt reports its own troubles
        }
    }
    // Also empty when the list has no names, for example QT_QPA_PLATFORM set to ";".
    return reason;
}

DisplayEnvironment processDisplayEnvironment() {
    return {[](const char* name) { return qgetenv(name); }, realXServerAnswers};
}

}  // namespace ui
