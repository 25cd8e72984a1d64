// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <array>

// The design's colours, written out here rather than taken from the program, so that a wrong
// colour in the program fails a test.
namespace designcolours {

// Buttons and the faces of the windows, whatever the desktop's theme.
inline const QColor kButtonFace(212, 208, 200);

// The menu: the rows of the kinds, alternately green and orange, a row lit under the pointer,
// the chosen layout button and the background in data mode.
inline const QColor kMenuEvenRow(160, 234, 160);
inline const QColor kMenuOddRow(255, 224, 192);
inline const QColor kMenuLitRow(255, 255, 192);
inline const QColor kChosenLayout(255, 255, 128);
inline const QColor kDataMode(240, 192, 218);

inline QColor menuRow(int row) { return row % 2 == 0 ? kMenuEvenRow : kMenuOddRow; }

// A row of a top-10 table, 1 to 10: magenta growing lighter downwards.
inline QColor rankingRow(int row) {
    constexpr std::array<int, 10> green = {192, 196, 201, 204, 208, 212, 217, 220, 224, 228};
    return QColor(255, green[static_cast<std::size_t>(row - 1)], 255);
}

// The swatches of the quiz screen's fourteen colour buttons: the window's colours (0..6), then
// each ramp's darkest shade, but for button 12, which shows the middle of its ramp.
inline const std::array<QColor, 14> kColourButtonSwatches = {
    QColor(128, 160, 128), QColor(208, 144, 176), QColor(128, 128, 160), QColor(64, 144, 144),
    QColor(192, 128, 192), QColor(176, 176, 96),  QColor(160, 160, 160), QColor(32, 112, 32),
    QColor(160, 48, 96),   QColor(48, 48, 160),   QColor(0, 96, 96),     QColor(128, 48, 128),
    QColor(128, 128, 32),  QColor(96, 96, 96)};

}  // namespace designcolours
