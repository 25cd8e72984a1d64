// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/test/HintText.h"

#include "storage/HelpText.h"
#include "storage/ProgramFiles.h"

namespace testscreen {

namespace {

// Maps a stage to its help file; the return after the switch covers a value outside the three
// stages.
programfiles::HelpText helpTextOf(HintStage stage) {
    using programfiles::HelpText;
    switch (stage) {
        case HintStage::BeforeTest:
            return HelpText::BeforeTest;
        case HintStage::Board:
            return HelpText::Board;
        case HintStage::Typing:
            return HelpText::Typing;
    }
    return HelpText::BeforeTest;
}

}  // namespace

QString helpFilePath(HintStage stage) { return programfiles::helpTextPath(helpTextOf(stage)); }

QString readHelpText(const QString& path) {
    return results::helpLabelText(results::readHelpItems(path));
}

// Typing keeps the text clear of the chosen row: slots 0..4 lie in the left column, so slot 2 puts
// the text at 5800 and slot 7 at 1200. Only the board stage adds the help line.
HintPlacement hintPlacement(HintStage stage, int selectedSlot) {
    switch (stage) {
        case HintStage::Board:
            return {{200, 6300, 5300, 1100}, true};
        case HintStage::Typing: {
            const bool keypadOnLeft = selectedSlot < 5;
            return {{keypadOnLeft ? 5800 : 1200, 1000, 4300, 1300}, false};
        }
        case HintStage::BeforeTest:
            break;
    }
    return {{5700, 5400, 4500, 1000}, false};
}

QString helpLineText() {
    return QStringLiteral("式の隣のボタンを押すと、答えの入力画面になります。");
}

}  // namespace testscreen
