// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace domain {

// What the quiz screen shows of a test. Each state has one fixed set of visible controls; the
// screen applies a state as a whole.
enum class BoardState {
    AfterLoad,        // no test yet: the start button and "メニューへ"
    Running,          // the ten rows with their answer boxes and the grade button
    Typing,           // only the chosen row, with the keypad
    GradedSomeWrong,  // marks on the right rows, boxes on the wrong ones
    GradedAllRight,   // ten marks, "もういちど" and "メニューへ"
};

}  // namespace domain
