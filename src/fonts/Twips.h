// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Design units. Every screen is designed in twips of an 800x600 desktop at
// 96 dpi; this is the one place that turns them into pixels.

#include "domain/QuizChoice.h"

namespace fonts {

inline constexpr double kTwipsPerPixel = 15.0;
inline constexpr double kLargeLayoutFactor = 1.25;  // the 1024x768 layout

// A rectangle in design twips: Left, Top, Width, Height.
struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Pixels for a length in twips, scaled by the screen's layout factor and
// rounded once, at the end.
int px(double twips, double factor = 1.0);

// Pixel size of a font given in points (pt x 4/3 x factor), so that the
// layout does not move with the display's dpi.
int fontPixels(double points, double factor = 1.0);

// The layout factor of a layout size: 1.25 for the 1024x768 layout, 1 for 800x600.
double layoutFactor(domain::LayoutSize size);

}  // namespace fonts
