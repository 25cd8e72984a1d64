// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "fonts/Twips.h"
#include "ui/ScreenFit.h"

namespace {

using ui::WindowDesign;

constexpr QSize kScreenTwips(12195, 8835);  // menu, test and result screens
constexpr QSize kTopTenTwips(7575, 6495);
constexpr QSize kShrunkResultTwips(7800, 6000);  // outer size, frame included

// A frame like openbox's (1 px sides and bottom border, a caption bar).
const QMargins kOpenbox(1, 22, 1, 5);

struct FitCase {
    const char* name;
    WindowDesign design;
    QMargins frame;
    QRect available;
    double factor;  // expected; negative: smaller than the design's, checked by fit
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class WindowFitTest : public testing::TestWithParam<FitCase> {};

TEST_P(WindowFitTest, FitsInsideTheAvailableAreaAndCentres) {
    const FitCase& c = GetParam();
    const ui::WindowFit fit = ui::fitWindow(c.design, c.frame, c.available);
    if (c.factor > 0) {
        EXPECT_EQ(fit.factor, c.factor);
    } else {
        EXPECT_LT(fit.factor, c.design.factor);
        // As large as fits: one step larger would not.
        const QSize larger = ui::outerSize(c.design, c.frame, fit.factor + 0.01);
        EXPECT_TRUE(larger.width() > c.available.width() || larger.height() > c.available.height());
    }
    EXPECT_TRUE(c.available.contains(fit.frame)) << c.name;
    EXPECT_EQ(fit.frame.size(), ui::outerSize(c.design, c.frame, fit.factor));
    // Centred: equal room on both sides, within the pixel left by an odd difference.
    const int leftRoom = fit.frame.left() - c.available.left();
    const int rightRoom = c.available.right() - fit.frame.right();
    const int topRoom = fit.frame.top() - c.available.top();
    const int bottomRoom = c.available.bottom() - fit.frame.bottom();
    EXPECT_LE(std::abs(leftRoom - rightRoom), 1);
    EXPECT_LE(std::abs(topRoom - bottomRoom), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, WindowFitTest,
    testing::Values(
        // Room enough: the design as it is, pixel for pixel.
        FitCase{"small layout, 1024x768 with panel",
                {kScreenTwips, false, 1.0},
                kOpenbox,
                {0, 0, 1024, 738},
                1.0},
        FitCase{"large layout, full hd",
                {kScreenTwips, false, 1.25},
                kOpenbox,
                {0, 0, 1920, 1050},
                1.25},
        FitCase{"large layout, exactly as tall",
                {kScreenTwips, false, 1.25},
                kOpenbox,
                {0, 0, 1024, 736 + 27},
                1.25},
        FitCase{"top-10, 800x600 with panel",
                {kTopTenTwips, false, 1.25},
                kOpenbox,
                {0, 0, 800, 570},
                1.25},
        FitCase{"shrunk result, 800x600 with panel",
                {kShrunkResultTwips, true, 1.25},
                kOpenbox,
                {0, 0, 800, 570},
                1.25},
        // Too large: the whole screen smaller.
        FitCase{"small layout, 800x600 with panel",
                {kScreenTwips, false, 1.0},
                kOpenbox,
                {0, 0, 800, 570},
                -1},
        FitCase{"small layout, 800x600 without panel",
                {kScreenTwips, false, 1.0},
                kOpenbox,
                {0, 0, 800, 600},
                -1},
        FitCase{
            "large layout, 800x600", {kScreenTwips, false, 1.25}, kOpenbox, {0, 0, 800, 570}, -1},
        FitCase{"large layout, 1024x768 one pixel short",
                {kScreenTwips, false, 1.25},
                kOpenbox,
                {0, 0, 1024, 736 + 26},
                -1},
        FitCase{"large layout, 1366x768 laptop",
                {kScreenTwips, false, 1.25},
                kOpenbox,
                {0, 0, 1366, 738},
                -1},
        FitCase{"large layout, full hd at 150 %",
                {kScreenTwips, false, 1.25},
                kOpenbox,
                {0, 0, 1280, 700},
                -1},
        FitCase{"shrunk result, 1024x768 layout on a 480 px area",
                {kShrunkResultTwips, true, 1.25},
                kOpenbox,
                {0, 0, 800, 480},
                -1},
        // A panel on the left or top, and a second monitor to the right.
        FitCase{"panel on top", {kScreenTwips, false, 1.25}, kOpenbox, {0, 32, 1366, 736}, -1},
        FitCase{"panel on the left", {kScreenTwips, false, 1.0}, kOpenbox, {48, 0, 976, 768}, 1.0},
        FitCase{
            "second monitor", {kScreenTwips, false, 1.25}, kOpenbox, {1920, 0, 1280, 1024}, 1.25},
        // No window manager: no frame.
        FitCase{
            "bare display 800x600", {kScreenTwips, false, 1.0}, QMargins(), {0, 0, 800, 600}, -1}),
    [](const testing::TestParamInfo<FitCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST(WindowFit, NeverBelowTheReadableSizeAndKeepsTheCaptionBarOnScreen) {
    const WindowDesign design{kScreenTwips, false, 1.25};
    const QRect tiny(10, 20, 320, 240);
    const ui::WindowFit fit = ui::fitWindow(design, kOpenbox, tiny);
    EXPECT_EQ(fit.factor, ui::kSmallestFitFactor);
    EXPECT_EQ(fit.frame.topLeft(), tiny.topLeft());
}

TEST(WindowFit, FrameCountedInThePosition) {
    // 813 x 589 client in a 1 + 1 by 22 + 5 frame on 1024 x 768: the frame's
    // top left corner, not the client's, is what is centred.
    const ui::WindowFit fit =
        ui::fitWindow({kScreenTwips, false, 1.0}, kOpenbox, {0, 0, 1024, 768});
    EXPECT_EQ(fit.frame, QRect(104, 76, 815, 616));
}

TEST(WindowFit, FrameDoesNotScaleWithTheWindow) {
    // The 800x600 layout needs 813 + 2 px: the factor leaves 798 px for the client.
    const double factor = ui::fitFactor({kScreenTwips, false, 1.0}, kOpenbox, {800, 2000});
    EXPECT_EQ(fonts::px(12195, factor), 798);
    EXPECT_NEAR(factor, 798.0 / 813.0, 0.001);
}

}  // namespace
