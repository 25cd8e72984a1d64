#pragma once

#include <QColor>
#include <QWidget>

class QLabel;
class QPushButton;

namespace layout {

// The desktop's colour for buttons ("button face").
QColor buttonFace();

// Fills a control's background with a colour (labels, frames, buttons, options).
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

}  // namespace layout
