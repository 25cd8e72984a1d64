// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/DisplayCheck.h"

#include <dlfcn.h>

#include <QList>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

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
    void* library = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) return true;  // cannot tell: let Qt try
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    const auto connect = reinterpret_cast<Connect>(dlsym(library, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(dlsym(library, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(dlsym(library, "xcb_disconnect"));
    bool answers = true;
    if (connect != nullptr && hasError != nullptr && disconnect != nullptr) {
        void* connection = connect(display.constData(), nullptr);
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
            return {};  // offscreen, vnc, eglfs, ...: Qt reports its own troubles
        }
    }
    return QStringLiteral("poratta-keisan: no display to show the window on (%1)").arg(reason);
}

DisplayEnvironment processDisplayEnvironment() {
    return {[](const char* name) { return qgetenv(name); }, realXServerAnswers};
}

DisplayEnvironment processDisplayEnvironmentUnasked() {
    return {[](const char* name) { return qgetenv(name); }, [](const QByteArray&) { return true; }};
}

namespace {

// A message as Qt gave it; the context's texts are copied, as a held message outlives the call.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

const char* textOrNull(const QByteArray& text) { return text.isNull() ? nullptr : text.constData(); }

}  // namespace

struct DisplayFailureWatch::State {
    std::function<QString()> reason;
    QtMessageHandler previous = nullptr;
    std::mutex holding;
    std::vector<HeldMessage> held;

    void passHeldOn() {
        std::vector<HeldMessage> messages;
        {
            const std::lock_guard<std::mutex> guard(holding);
            messages.swap(held);
        }
        for (const HeldMessage& message : messages) {
            const QMessageLogContext context(textOrNull(message.file), message.line,
                                             textOrNull(message.function),
                                             textOrNull(message.category));
            previous(message.type, context, message.text);
        }
    }
};

DisplayFailureWatch::State* DisplayFailureWatch::watching_ = nullptr;

DisplayFailureWatch::DisplayFailureWatch(std::function<QString()> reason)
    : state_(std::make_unique<State>()) {
    state_->reason = std::move(reason);
    watching_ = state_.get();
    state_->previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context,
                                                 const QString& text) {
        State& state = *watching_;
        if (type != QtFatalMsg) {
            const std::lock_guard<std::mutex> guard(state.holding);
            state.held.push_back({type, QByteArray(context.file), context.line,
                                  QByteArray(context.function), QByteArray(context.category),
                                  text});
            return;
        }
        // Only now is the display asked: a start that reaches it never pays for the question.
        if (const QString why = state.reason(); !why.isEmpty()) {
            std::fprintf(stderr, "%s\n", why.toLocal8Bit().constData());
            std::fflush(stderr);
            // Qt is half made: nothing may run its clean-up now.
            std::_Exit(1);
        }
        state.passHeldOn();
        state.previous(type, context, text);
    });
}

DisplayFailureWatch::~DisplayFailureWatch() {
    qInstallMessageHandler(state_->previous);
    watching_ = nullptr;
    state_->passHeldOn();
}
