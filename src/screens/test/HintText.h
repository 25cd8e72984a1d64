// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "domain/TestSession.h"
#include "fonts/Twips.h"

namespace testscreen {

// The help text file of a stage: before a test, the board, typing an answer.
QString helpFilePath(HintStage stage);

// The help text of a stage's file, each item on a line of its own after an
// empty first line; a missing or unreadable file gives an empty text.
QString readHelpText(const QString& path);

// Where the help text lies at a stage, in design twips: away from what the pupil is using.
struct HintPlacement {
    layout::TwipRect helpText;
    bool withHelpLine = false;  // the help line at the top of the screen, at stage 2
};
HintPlacement hintPlacement(HintStage stage, int selectedSlot);

inline constexpr layout::TwipRect kHelpLineRect = {2000, 300, 4500, 250};
QString helpLineText();

}  // namespace testscreen
