// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QKeyEvent>
#include <optional>

#include "domain/Arrow.h"

namespace ui {

// The arrow a key press stands for, if it is an arrow key.
inline std::optional<domain::Arrow> arrowOf(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Up:
            return domain::Arrow::Up;
        case Qt::Key_Down:
            return domain::Arrow::Down;
        case Qt::Key_Left:
            return domain::Arrow::Left;
        case Qt::Key_Right:
            return domain::Arrow::Right;
        default:
            return std::nullopt;
    }
}

}  // namespace ui
