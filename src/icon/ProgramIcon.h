// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
#include <QImage>
#include <initializer_list>

namespace icon {

// The program's icon as a square of `size` pixels, with soft edges on a clear ground: a big
// plus and a red circle, arithmetic and a right answer at a glance, readable even when the
// window system shrinks it to 16 pixels. The icon theme's files are painted by it too.
QImage programIconImage(int size);

// The icon in the given sizes, for the windows' frames and task bars. It is drawn, not read:
// no file to find and no picture format to load while the program starts.
QIcon programIcon(std::initializer_list<int> sizes);

}  // namespace icon
