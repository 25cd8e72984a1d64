// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <functional>
#include <future>
#include <memory>
#include <utility>

#include "app/AttemptRecorder.h"
#include "app/ScreenRegistry.h"
#include "domain/AttemptRecord.h"
#include "domain/QuizChoice.h"
#include "domain/QuizResult.h"
#include "storage/ProgramFiles.h"

namespace app {

// What the program keeps for its whole run: where its files are, what the pupil chose on the
// menu, the result of the test just graded, and the screens. The screens are given what they
// read; only the flow between them writes here.
struct AppContext {
    storage::ProgramFiles files;  // pas2t/ (pictures) and se2t/ (help texts)
    QString listsFolder;          // holds kei2/ (the top-10 lists)
    // The lists made ready on a thread of their own once the menu is on screen (what killed
    // saves left removed, missing lists created). Whatever reads or writes a list waits for it
    // first, and starts it if nothing has yet; the wait is over at once when start-up made
    // them ready before the menu.
    std::function<std::future<void>()> listsPreparation;  // until it is started
    std::future<void> listsPrepared;
    void startListsPreparation() {
        if (listsPreparation) listsPrepared = std::exchange(listsPreparation, nullptr)();
    }
    void waitForLists() {
        startListsPreparation();
        if (listsPrepared.valid()) listsPrepared.wait();
    }
    domain::QuizChoice choice;
    domain::QuizResult lastResult;
    // The record of tests for the teacher: who takes them, and the test graded last (its name
    // follows when the pupil types one). No recorder, no record (tests of other things).
    QString pupil;
    std::unique_ptr<AttemptRecorder> recorder;
    domain::Attempt lastAttempt;
    ScreenRegistry screens;
};

}  // namespace app
