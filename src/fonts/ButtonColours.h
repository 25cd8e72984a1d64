// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>

namespace fonts {

// The colours of the quiz screen's start and grade buttons, shared by the screen and the painter
// of their pictures: a picture is painted on its button's own colour, so the button looks the
// same with or without it.

inline const QColor kStartButtonColour(128, 255, 128);
inline const QColor kGradeButtonColour(128, 255, 255);

}  // namespace fonts
