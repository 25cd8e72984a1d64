// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>

namespace ui {

// A one-line label that shows its whole text: a text wider than the label
// is drawn in a smaller size of the same face, down to a size a child still
// reads; only a text too long even for that is cut, with an ellipsis. The
// text itself is never changed.
class FittingLabel : public QLabel {
    Q_OBJECT

  public:
    // The smallest size a text is drawn at, in pixels.
    static constexpr int kSmallestPixels = 10;

    using QLabel::QLabel;

    // The font the text is drawn in: the label's own where the text fits.
    QFont fittedFont() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui
