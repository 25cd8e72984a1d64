// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "domain/QuizSession.h"
#include "fonts/Twips.h"

namespace screens {

// The help text file of a stage: before a test, the board, typing an answer.
QString helpFilePath(domain::HintStage stage);

// The help text of a stage's file, each item on a line of its own after an
// empty first line; a missing or unreadable file gives an empty text.
QString readHelpText(const QString& path);

// Where the help text lies at a stage, in design twips: away from what the pupil is using.
struct HintPlacement {
    fonts::TwipRect helpText;
    bool withHelpLine = false;  // the help line at the top of the screen, at stage 2
};
HintPlacement hintPlacement(domain::HintStage stage, int selectedSlot);

inline constexpr fonts::TwipRect kHelpLineRect = {2000, 300, 4500, 250};
QString helpLineText();

}  // namespace screens
