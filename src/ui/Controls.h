// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

class QLabel;
class QPushButton;

namespace ui {

// Gives the program its own flat, classic look: the "Windows" style, which
// paints buttons as flat fills of their palette colour, and a light palette
// of the program's own in which every colour is set, so neither the desktop's
// theme (a dark one above all) nor Qt's platform theme can change a colour.
// Call once, after the application and before any screen is built.
void useProgramLook();

// The program's own palette: the classic light grey of buttons and windows,
// black text on white fields.
QPalette programPalette();

// The colour of standard buttons ("button face") and of the plain windows.
QColor buttonFace();

// Fills a control's background with a colour (labels, frames, buttons, options).
// A window's colour does not pass to the buttons on it: standard buttons keep
// the standard face whatever the window's colour.
void setBackground(QWidget* control, const QColor& colour);
QColor background(const QWidget* control);

// Text colour of a label or button.
void setForeground(QWidget* control, const QColor& colour);

// A label with no background of its own: what lies behind shows through.
void makeTransparent(QLabel* label);

// A label that passes the pointer to whatever lies behind it is not wanted
// here: the design's labels take their own pointer moves, so a window's
// surface handler never fires over them.
void keepPointerMoves(QWidget* control);

// A filled rectangle, with or without rounded corners, border and hatching.
// Like a painted shape it takes no clicks or pointer moves: they belong to
// the window beneath.
class ShapeBox : public QWidget {
  public:
    enum class Corners { Square, Rounded };
    ShapeBox(QWidget* parent, Corners corners, const QColor& fill);

    void setFillColor(const QColor& colour);
    QColor fillColor() const { return fill_; }
    void setBorderColor(const QColor& colour) {
        border_ = colour;
        update();
    }
    // Downward diagonal lines (top left to bottom right) over the fill.
    void setHatchColor(const QColor& colour) {
        hatch_ = colour;
        update();
    }
    Corners corners() const { return corners_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Corners corners_;
    QColor fill_;
    QColor border_;  // invalid: no border
    QColor hatch_;   // invalid: no hatching
};

}  // namespace ui
