// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace domain {

// An arrow key pressed on a control that stands in a grid of alike controls (the answer boxes,
// the name keys): it moves the keyboard to a neighbour in that direction.
enum class Arrow { Up, Down, Left, Right };

}  // namespace domain
