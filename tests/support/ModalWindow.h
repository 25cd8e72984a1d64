// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <QTimer>
#include <QtTest>
#include <functional>

// Runs `handle` on the modal window that the next click opens, once it is up.
template <class Modal>
void whenModalOpens(const std::function<void(Modal*)>& handle) {
    QTimer::singleShot(0, [handle] {
        auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget());
        QVERIFY2(modal != nullptr, "the expected window did not open");
        handle(modal);
    });
}
