// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>

namespace domain {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    constexpr bool operator==(const Rgb&) const = default;
};

inline constexpr int kColourButtonCount = 14;
inline constexpr int kBackgroundButtonCount = 7;  // 0..6 the window; 7..13 the bars
inline constexpr int kRampSteps = 5;

// The background of the left column's buttons, each also its own swatch.
inline constexpr std::array<Rgb, kBackgroundButtonCount> kBackgroundColours = {{{128, 160, 128},
                                                                                {208, 144, 176},
                                                                                {128, 128, 160},
                                                                                {64, 144, 144},
                                                                                {192, 128, 192},
                                                                                {176, 176, 96},
                                                                                {160, 160, 160}}};

// The darkest shade of each ramp of the right column (buttons 7..13).
inline constexpr std::array<Rgb, kColourButtonCount - kBackgroundButtonCount> kRampBases = {
    {{32, 112, 32},
     {160, 48, 96},
     {48, 48, 160},
     {0, 96, 96},
     {128, 48, 128},
     {112, 112, 16},
     {96, 96, 96}}};

// The designed look: the window in button 3's colour, the bars in button 10's ramp.
inline constexpr int kDesignedBackgroundButton = 3;
inline constexpr int kDesignedRampButton = 10;

using Ramp = std::array<Rgb, kRampSteps>;

// The five shades of a ramp button, top bar first: the base lightened by 0, 9, 16, 25, 32.
Ramp rampOf(int buttonIndex);

// The colour a button shows. Button 12 shows the middle of its ramp; the other ramp buttons
// show their darkest shade.
Rgb swatchOf(int buttonIndex);

constexpr bool setsBackground(int buttonIndex) { return buttonIndex < kBackgroundButtonCount; }

}  // namespace domain
