// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ScreenFit.h"

#include <algorithm>

#include "fonts/Twips.h"

namespace ui {

namespace {

// The largest factor at which a length in twips takes at most `pixels`.
double factorFor(int twips, int pixels) {
    // With no length to fit, this returns 500, above any design factor; std::min then takes the
    // other axis, and the clamp caps the result at the design's factor.
    if (twips <= 0) return kSmallestFitFactor * 1000;  // nothing to fit
    // An area smaller than the frame gives factor 0, which the caller's clamp raises to
    // kSmallestFitFactor.
    return std::max(0, pixels) * fonts::kTwipsPerPixel / twips;
}

}  // namespace

double fitFactor(const WindowDesign& design, QMargins frame, QSize available) {
    // A design that includes the frame already counts it in its twips, so nothing is taken off the
    // area.
    const int frameWidth = design.frameIncluded ? 0 : frame.left() + frame.right();
    const int frameHeight = design.frameIncluded ? 0 : frame.top() + frame.bottom();
    const QSize outer = outerSize(design, frame, design.factor);
    // A window that fits returns design.factor itself, not a recomputed factor that rounding could
    // change.
    if (outer.width() <= available.width() && outer.height() <= available.height()) {
        return design.factor;
    }
    // The smaller of the two axis factors, so that both width and height fit.
    const double fits =
        std::min(factorFor(design.twips.width(), available.width() - frameWidth),
                 factorFor(design.twips.height(), available.height() - frameHeight));
    // Held between 0.5 and the design's factor; at 0.5 the window may still overflow, and
    // centred() then keeps its top left corner inside.
    return std::clamp(fits, kSmallestFitFactor, design.factor);
}

QSize outerSize(const WindowDesign& design, QMargins frame, double factor) {
    const QSize scaled(fonts::px(design.twips.width(), factor),
                       fonts::px(design.twips.height(), factor));
    if (design.frameIncluded) return scaled;
    return scaled.grownBy(frame);
}

QRect centred(QSize outer, const QRect& available) {
    // A window wider than the area gives a negative offset, raised to 0: with 800 available and
    // 900 outer, (800 - 900) / 2 = -50 becomes 0, so left is available.left().
    const int left = available.left() + std::max(0, (available.width() - outer.width()) / 2);
    const int top = available.top() + std::max(0, (available.height() - outer.height()) / 2);
    return {QPoint(left, top), outer};
}

// The factor is chosen first, and the outer size is then computed at that factor so that the
// rectangle matches the window shown.
WindowFit fitWindow(const WindowDesign& design, QMargins frame, const QRect& available) {
    const double factor = fitFactor(design, frame, available.size());
    return {factor, centred(outerSize(design, frame, factor), available)};
}

}  // namespace ui
