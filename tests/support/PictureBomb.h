// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

// A complete 34-byte GIF whose header declares 5600x5600 pixels: decoded, it
// would take over 100 MB and seconds of filling, for a picture with no data.
inline QByteArray pictureBomb() {
    QByteArray gif("GIF89a", 6);
    gif += QByteArray("\xe0\x15\xe0\x15\x80\x00\x00", 7);  // screen 5600x5600, 2 colours
    gif += QByteArray("\x00\x00\x00\xff\xff\xff", 6);      // the colours
    gif += QByteArray("\x2c\x00\x00\x00\x00\xe0\x15\xe0\x15\x00", 10);  // one 5600x5600 image
    gif += QByteArray("\x02\x01\x2c\x00", 4);                           // its data: clear, end
    gif += ';';
    return gif;
}
