// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace ui {

// No screen is larger than the larger layout's window, so no picture of the
// program is either: anything bigger cannot be one of ours.
inline constexpr QSize kLargestPicture{1024, 768};

// Reads one of the program's pictures. A file that is not a plain file (a
// pipe would wait for ever), cannot be read, or declares a size beyond the
// bound gives a null picture, refused before any pixel is decoded: a few
// bytes can declare a picture of gigabytes. A control shows a null picture
// as no picture, as for a missing file.
//
// On a screen of more than one device pixel per pixel the twice as dense cut
// ("name@2x.gif" beside the file) is taken where there is one, so pictures
// stay crisp; either way the picture takes the same room on the screen.
QPixmap loadPicture(const QString& path, QSize bound = kLargestPicture);

}  // namespace ui
