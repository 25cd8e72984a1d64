// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/quiz/HintText.h"

#include "storage/HelpText.h"
#include "storage/ProgramFiles.h"

namespace screens {

namespace {

// Maps each hint stage onto the help text item that names its file; the switch covers all three
// stages.
storage::HelpText helpTextOf(domain::HintStage stage) {
    using storage::HelpText;
    switch (stage) {
        case domain::HintStage::BeforeQuiz:
            return HelpText::BeforeQuiz;
        case domain::HintStage::Board:
            return HelpText::Board;
        case domain::HintStage::Typing:
            return HelpText::Typing;
    }
    // Reached only by a stage value outside the three named ones, which then reads the before-test
    // file.
    return HelpText::BeforeQuiz;
}

}  // namespace

QString helpFilePath(domain::HintStage stage) { return storage::helpTextPath(helpTextOf(stage)); }

QString readHelpText(const QString& path) {
    return storage::helpLabelText(storage::readHelpItems(path));
}

// For typing, the help goes to the side away from the chosen row: slot 3 gives a rect at left
// 5800, slot 7 one at left 1200. Only the board stage adds the help line.
HintPlacement hintPlacement(domain::HintStage stage, int selectedSlot) {
    switch (stage) {
        case domain::HintStage::Board:
            return {{200, 6300, 5300, 1100}, true};
        case domain::HintStage::Typing: {
            const bool keypadOnLeft = selectedSlot < 5;
            return {{keypadOnLeft ? 5800 : 1200, 1000, 4300, 1300}, false};
        }
        case domain::HintStage::BeforeQuiz:
            break;
    }
    // Before a test the help takes the lower right of the screen, clear of the rows.
    return {{5700, 5400, 4500, 1000}, false};
}

QString helpLineText() {
    return QStringLiteral("式の隣のボタンを押すと、答えの入力画面になります。");
}

}  // namespace screens
