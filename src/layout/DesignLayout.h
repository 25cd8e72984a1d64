#pragma once

#include <QHash>
#include <QPointer>
#include <QRect>

#include "layout/Twips.h"

class QWidget;

namespace layout {

// Keeps each control of a screen at its designed place in twips and puts it
// on screen with the screen's layout factor. A screen works in design
// coordinates only: controls placed at run time (the keypad, the hint
// labels) go through place(), so they land at the layout factor too.
class DesignLayout {
  public:
    DesignLayout() = default;
    DesignLayout(const DesignLayout&) = delete;
    DesignLayout& operator=(const DesignLayout&) = delete;
    ~DesignLayout();

    // Registers a control at its designed rectangle and font. A zero width or
    // height keeps the control's own size (an image box takes its picture's
    // size); a font of 0 points leaves the control's font alone.
    void add(QWidget* control, TwipRect rect, double fontPoints = 0, bool bold = false);

    // Sets the window's client area in twips.
    void setClientArea(QWidget* window, int widthTwips, int heightTwips);

    // Sets the window's outer size in twips, frame and caption bar included,
    // scaled by the factor like the client area; the client area is what the
    // frame leaves. The window manager tells the frame only once the window
    // is shown, so the size is fitted again when it is shown or moved.
    void setOuterSize(int widthTwips, int heightTwips);

    // Scales the window and every control by the factor (1 or 1.25).
    void setFactor(double factor);
    double factor() const { return factor_; }

    // Moves or resizes a control at run time, in design coordinates.
    void place(QWidget* control, TwipRect rect);
    void moveTo(QWidget* control, int left, int top);

    // Puts a control whose own size changed (a new picture) back in place.
    void refresh(QWidget* control);

    TwipRect designRect(const QWidget* control) const;
    QRect pixelRect(TwipRect rect) const;

  private:
    struct Entry {
        TwipRect rect;
        double fontPoints = 0;
        bool bold = false;
    };
    void apply(QWidget* control, const Entry& entry) const;
    void applyWindow() const;
    void watchFrame();

    QHash<QWidget*, Entry> entries_;
    QWidget* window_ = nullptr;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    // An outer size, once set, replaces the client area.
    bool outerSized_ = false;
    int outerWidth_ = 0;
    int outerHeight_ = 0;
    QPointer<QObject> frameWatcher_;
    double factor_ = 1.0;
};

}  // namespace layout
