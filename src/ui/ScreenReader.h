// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

namespace ui {

// What the program gives a screen reader beyond Qt's own: controls that only decorate (the
// offset layers of a title, cells that their row already reads out) can be left out, and every
// screen is presented as a window named by its caption.
namespace screenreader {

// Installs the program's accessibility interfaces; once per program, before any is asked for.
void install();

// Leaves a control out of what a screen reader reads. Call it while the screen is built, before
// the reader has asked for the control.
void hide(QWidget* control);
bool isHidden(const QWidget* control);

}  // namespace screenreader

}  // namespace ui
