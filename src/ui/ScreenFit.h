// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

namespace ui {

// How a screen's window fits the part of the desktop it may use. Pure
// arithmetic: the window code measures the desktop and the frame, this
// decides the factor and the place.

// Below this a screen's smallest texts stop being readable; a desktop too
// small even for that gets the window's top left corner (the caption bar) on
// screen instead, so it can still be moved.
inline constexpr double kSmallestFitFactor = 0.5;

// A window as its screen designs it.
struct WindowDesign {
    QSize twips;                 // the client area, or the outer size when frameIncluded
    bool frameIncluded = false;  // the size already holds the frame and caption bar
    double factor = 1.0;         // the layout's own factor (1, or 1.25 for 1024x768)
};

// The factor and place chosen for a window.
struct WindowFit {
    double factor = 1.0;  // the layout factor to show it at
    QRect frame;          // the outer rectangle, frame included, in desktop pixels
};

// The largest factor, never above the design's own, at which the window and
// its frame fit the available area. A window that fits keeps its factor
// exactly, so it looks as designed pixel for pixel.
double fitFactor(const WindowDesign& design, QMargins frame, QSize available);

// The outer size of the window at a factor: twips to pixels once, the frame
// added as it is (it belongs to the desktop and does not scale).
QSize outerSize(const WindowDesign& design, QMargins frame, double factor);

// An outer rectangle of the given size centred on the available area; when
// it is larger, its top left corner stays inside the area.
QRect centred(QSize outer, const QRect& available);

// The factor that fits and the window centred at it.
WindowFit fitWindow(const WindowDesign& design, QMargins frame, const QRect& available);

}  // namespace ui
