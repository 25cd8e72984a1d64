// SPDX-License-Identifier: GPL-3.0-or-later

#include "fonts/Twips.h"

#include <cmath>

namespace fonts {

// Example: 1500 twips at factor 1.25 give 1500 × 1.25 / 15 = 125 pixels, rounded only after
// scaling.
int px(double twips, double factor) {
    return static_cast<int>(std::lround(twips * factor / kTwipsPerPixel));
}

int fontPixels(double points, double factor) {
    // Example: 12 points give 16 pixels at factor 1 and 20 pixels at 1.25.
    return static_cast<int>(std::lround(points * 4.0 / 3.0 * factor));
}

double layoutFactor(domain::LayoutSize size) {
    return size == domain::LayoutSize::Large ? kLargeLayoutFactor : 1.0;
}

}  // namespace fonts
