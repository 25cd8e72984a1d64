// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QRect>
#include <optional>

class QWidget;

namespace ui {

// Where a control draws its text, and whether the text fits there whole.
// Labels (one line, or wrapped over several), push buttons and options
// (radio buttons) are measured; other controls have no text to fit.

// The rectangle the control's text is drawn in; nothing for a control that
// shows no text (a picture, an empty label, another kind of control).
std::optional<QRect> textRoom(const QWidget* control);

// True when the control's text, drawn in the font, shows whole: a line is
// no wider than the room, wrapped lines are no taller than it.
bool textFits(const QWidget* control, const QFont& font);

// The designed font, or the largest smaller size of it in which the text
// fits, down to a size a child still reads.
QFont fittedTextFont(const QWidget* control, const QFont& designed);

// The smallest size a text is made, in pixels: smaller than any design
// font, as only windows shown far below their design need it.
inline constexpr int kSmallestTextPixels = 6;

}  // namespace ui
