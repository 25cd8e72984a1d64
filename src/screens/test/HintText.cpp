// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/test/HintText.h"

#include "storage/HelpText.h"
#include "storage/ProgramFiles.h"

namespace testscreen {

QString helpFilePath(int hintStage) {
    using programfiles::HelpText;
    switch (hintStage) {
        case 2:
            return programfiles::helpTextPath(HelpText::Board);
        case 3:
            return programfiles::helpTextPath(HelpText::Typing);
        default:
            return programfiles::helpTextPath(HelpText::BeforeTest);
    }
}

QString readHelpText(const QString& path) {
    return results::helpLabelText(results::readHelpItems(path));
}

HintPlacement hintPlacement(int hintStage, int selectedSlot) {
    switch (hintStage) {
        case 2:
            return {{200, 6300, 5300, 1100}, true};
        case 3: {
            const bool keypadOnLeft = selectedSlot < 5;
            return {{keypadOnLeft ? 5800 : 1200, 1000, 4300, 1300}, false};
        }
        default:
            return {{5700, 5400, 4500, 1000}, false};
    }
}

QString helpLineText() {
    return QStringLiteral("式の隣のボタンを押すと、答えの入力画面になります。");
}

}  // namespace testscreen
