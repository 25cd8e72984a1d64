// SPDX-License-Identifier: GPL-3.0-or-later

#include "sheets/SheetDisplayCheck.h"

#include <dlfcn.h>

#include <QList>

namespace sheets {

namespace {

// The platforms Qt tries, in order: QT_QPA_PLATFORM ("name:arguments;name..."), else by the
// session type.
QList<QByteArray> platformsTried(const DisplaySurroundings& surroundings) {
    // An unset or empty QT_QPA_PLATFORM lets the session type decide, and with neither variable
    // set only X is tried.
    QByteArray chosen = surroundings.variable("QT_QPA_PLATFORM");
    if (chosen.isEmpty()) {
        // Example: XDG_SESSION_TYPE=wayland with no QT_QPA_PLATFORM gives the list wayland, then
        // xcb.
        chosen = surroundings.variable("XDG_SESSION_TYPE") == "wayland" ? "wayland;xcb" : "xcb";
    }
    QList<QByteArray> names;
    for (const QByteArray& entry : chosen.split(';')) {
        // Only the name before any ':' counts, so "xcb:arg ; wayland" yields xcb and wayland, and
        // the empty entries left by a doubled ';' are dropped.
        const QByteArray name = entry.split(':').front().trimmed();
        if (!name.isEmpty()) names.append(name);
    }
    return names;
}

// Asks libxcb, which Qt's X platform loads anyway, without linking the program to it.
bool xServerAnswersHere(const QByteArray& display) {
    void* library = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
    // The local lookups through this handle still find the library's symbols.
    if (library == nullptr) return true;  // cannot tell: let Qt try
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    const auto connect = reinterpret_cast<Connect>(dlsym(library, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(dlsym(library, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(dlsym(library, "xcb_disconnect"));
    bool answers = true;
    // If any of the three symbols is missing, the answer stays true.
    if (connect != nullptr && hasError != nullptr && disconnect != nullptr) {
        void* connection = connect(display.constData(), nullptr);
        // The connection object is tested through its error flag and disconnected whether or not
        // the connection worked.
        answers = hasError(connection) == 0;
        disconnect(connection);
    }
    dlclose(library);
    return answers;
}

}  // namespace

QString whyNoDisplay(const DisplaySurroundings& surroundings) {
    const QByteArray x = surroundings.variable("DISPLAY");
    const QByteArray wayland = surroundings.variable("WAYLAND_DISPLAY");
    QString reason;
    // The first platform that can work returns an empty reason at once. An X failure overwrites an
    // earlier Wayland reason, so "wayland;xcb" with neither variable set reports "DISPLAY is not
    // set".
    for (const QByteArray& platform : platformsTried(surroundings)) {
        if (platform == "xcb") {
            if (x.isEmpty()) {
                reason = QStringLiteral("DISPLAY is not set");
            } else if (!surroundings.xServerAnswers(x)) {
                reason = QStringLiteral("cannot connect to the X display %1")
                             .arg(QString::fromLocal8Bit(x));
            } else {
                return {};
            }
        } else if (platform.startsWith("wayland")) {
            if (!wayland.isEmpty()) return {};
            if (reason.isEmpty()) reason = QStringLiteral("WAYLAND_DISPLAY is not set");
        } else {
            return {};  // offscreen, vnc, eglfs, ...: Qt tells its own troubles
        }
    }
    // An empty list, such as QT_QPA_PLATFORM set to ";", also reaches here with an empty reason.
    return reason;
}

DisplaySurroundings processSurroundings() {
    // qgetenv gives an empty array for an unset variable, which matches the "" convention of
    // DisplaySurroundings.
    return {[](const char* name) { return qgetenv(name); }, xServerAnswersHere};
}

}  // namespace sheets
