// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QHash>
#include <QMargins>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <optional>

#include "fonts/Twips.h"

class QAbstractButton;
class QLabel;
class QScreen;
class QWidget;

namespace ui {

// The window's frame in pixels, as the window manager drew it; none until the window system has
// one.
QMargins currentFrame(const QWidget* window);

// The screen the user is working on: the one under the mouse pointer, else the one of the
// window in use, else the main one.
QScreen* screenInUse();

// Keeps each control of a screen at its designed place in twips and puts it
// on screen with the screen's layout factor. A screen works in design
// coordinates only: controls placed at run time (the keypad, the hint
// labels) go through place(), so they land at the layout factor too.
//
// The window is also kept whole on the desktop: when it is shown it is
// centred on the available area (panels left out, the window manager's frame
// counted) of the screen the pupil works on, and a window too large for that
// area is shown at a smaller factor, fonts and pictures included. A window
// that fits is shown exactly at its layout factor.
class DesignLayout {
  public:
    DesignLayout() = default;
    DesignLayout(const DesignLayout&) = delete;
    DesignLayout& operator=(const DesignLayout&) = delete;
    ~DesignLayout();

    // Registers a control at its designed rectangle and font. A zero width or
    // height keeps the control's own size (an image box takes its picture's
    // size); a font of 0 points leaves the control's font alone.
    void add(QWidget* control, fonts::TwipRect rect, double fontPoints = 0, bool bold = false);

    // Sets the window's client area in twips.
    void setClientArea(QWidget* window, int widthTwips, int heightTwips);

    // Sets the window's outer size in twips, frame and caption bar included,
    // scaled by the factor like the client area; the client area is what the
    // frame leaves. The window manager tells the frame only once the window
    // is shown, so the size is fitted again when the frame becomes known.
    void setOuterSize(int widthTwips, int heightTwips);

    // Scales the window and every control by the layout factor (1 or 1.25).
    void setFactor(double factor);
    double factor() const { return factor_; }
    // The factor the window is shown at: the layout factor, or less where
    // the desktop is too small for it.
    double shownFactor() const { return factor_ * fitScale_; }

    // Shows a picture on a control at its own size, made smaller with the
    // window when the window is shown below its layout factor.
    void setPicture(QLabel* image, const QPixmap& picture);
    void setPicture(QAbstractButton* button, const QPixmap& picture);

    // Moves or resizes a control at run time, in design coordinates.
    void place(QWidget* control, fonts::TwipRect rect);
    void moveTo(QWidget* control, int left, int top);

    fonts::TwipRect designRect(const QWidget* control) const;
    QRect pixelRect(fonts::TwipRect rect) const;

    // Fits the window to the desktop and centres it (or, when `centre` is
    // false, moves it only if it does not lie wholly on the available area).
    // Run when the window is shown and when its frame becomes known.
    void fitToDesktop(bool centre);

    // Shows the window at a factor as a desktop with just that room would,
    // fonts and pictures included (for checking every factor a desktop can
    // lead to; the window keeps it until it is fitted again).
    void showAtFactor(double shown);

    // The layout of a window laid out by one; nothing for another window.
    static DesignLayout* ofWindow(const QWidget* window);

  private:
    struct Entry {
        fonts::TwipRect rect;
        double fontPoints = 0;
        bool bold = false;
        QPixmap picture;  // the picture at its own size
        bool hasPicture = false;
    };
    void apply(QWidget* control, const Entry& entry) const;
    void setControlPicture(QWidget* control, const QPixmap& picture);
    void applyPicture(QWidget* control, const QPixmap& picture) const;
    void applyWindow() const;
    void applyAll();
    void watchWindow();
    void watchText(QWidget* control);
    // The font a control's text is designed in at the shown factor; nothing
    // for a control whose font the layout does not set.
    std::optional<QFont> designedFont(const QWidget* control) const;

    QHash<QWidget*, Entry> entries_;
    QWidget* window_ = nullptr;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    // An outer size, once set, replaces the client area.
    bool outerSized_ = false;
    int outerWidth_ = 0;
    int outerHeight_ = 0;
    QPointer<QObject> windowWatcher_;
    // Makes a text that would be cut at the shown factor smaller until it fits.
    QPointer<QObject> textFitter_;
    double factor_ = 1.0;
    // The share of the layout factor the desktop leaves room for (1: all).
    double fitScale_ = 1.0;
    // The window's own font as the screen set it, for the controls without one.
    int windowFontPixels_ = 0;
    // The frame the window was last fitted with.
    QMargins fittedFrame_;
};

}  // namespace ui
