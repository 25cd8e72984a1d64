// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFocusFrame>
#include <QPointer>

namespace ui {

// A frame drawn around the control that has the keyboard focus, plain enough to be seen on every
// background of the program, so that a pupil who moves with Tab sees where Space will press.
// It shows while the keyboard is in use: from the program's start, and on every screen that
// opens after a key press, it stands around the control the screen opens on, so a pupil at the
// keyboard knows where he is before pressing anything. A click hides it, on every screen until
// the next key press, so a pupil with the mouse sees the screens as they are designed. It is a
// QFocusFrame so that screen readers pass over it.
class KeyboardFocusFrame : public QFocusFrame {
  public:
    // Follows the focus inside the given window; the window owns the frame.
    explicit KeyboardFocusFrame(QWidget* window);

    // The control the frame is drawn around, when it is shown.
    QWidget* framedControl() const { return isVisibleTo(parentWidget()) ? control_ : nullptr; }

    static constexpr int kWidth = 5;  // pixels outside the control

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void follow(QWidget* control);
    void place();

    QWidget* window_;
    QPointer<QWidget> control_;
    // Whether the pupil's last press was a key rather than a click, in any of the program's
    // windows: a screen opened by a key shows the frame at once.
    static inline bool keyboardInUse_ = true;
};

}  // namespace ui
