// SPDX-License-Identifier: GPL-3.0-or-later

#include "domain/ColourThemes.h"

namespace domain {

namespace {
// Each step adds the same lift to red, green and blue alike.
constexpr std::array<int, kRampSteps> kRampLift = {0, 9, 16, 25, 32};
constexpr int kOddSwatchButton = 12;
constexpr int kOddSwatchStep = 2;
}  // namespace

Ramp rampOf(int buttonIndex) {
    // Subtracting 7 makes button 7 use kRampBases[0], so only buttons 7..13 have a ramp.
    const Rgb base = kRampBases[static_cast<std::size_t>(buttonIndex - kBackgroundButtonCount)];
    Ramp ramp;
    for (std::size_t k = 0; k < ramp.size(); ++k) {
        // For example, button 10's base {0,96,96} at the top step, +32, gives {32,128,128}.
        ramp[k] = {base.red + kRampLift[k], base.green + kRampLift[k], base.blue + kRampLift[k]};
    }
    return ramp;
}

Rgb swatchOf(int buttonIndex) {
    if (setsBackground(buttonIndex))
        return kBackgroundColours[static_cast<std::size_t>(buttonIndex)];
    // Button 12 shows step 2, lifted by 16; every other ramp button shows step 0.
    return rampOf(buttonIndex)[buttonIndex == kOddSwatchButton ? kOddSwatchStep : 0];
}

}  // namespace domain
