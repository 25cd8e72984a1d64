// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

#include "domain/NameEntry.h"
#include "domain/QuizResult.h"
#include "domain/RankPlacement.h"
#include "domain/RankingRecord.h"
#include "domain/SaveReport.h"

namespace domain {

// What the result screen shows, from opening to leaving.
enum class ResultState {
    Naming,      // placed: "?" in the lit row, the keyboard, no way out yet
    Saved,       // the name is in the stored list; "もどる"
    SaveFailed,  // the list could not be saved, the stored one stays; "もどる"
    NotPlaced,   // only the stored list and "もどる"
};

// The result screen without widgets: the first grading's result placed into the pattern's
// stored list, and the name the pupil types for it. It never reads or writes a list itself:
// the program's flow reads the stored list before opening, saves nameToSave() and hands what
// became of the save to applySave().
class ResultSession {
  public:
    ResultSession(const RankingList& storedList, const domain::QuizResult& result);

    ResultState state() const { return state_; }
    std::int16_t score() const { return result_.score; }
    // The place 1..10 of the result in the list shown; nothing when it is not placed.
    std::optional<int> place() const;
    // Score and time as placed, and as a save stores them.
    const NewResult& result() const { return result_; }

    const RankingList& storedList() const { return storedList_; }
    // The list with the result placed ("?" until a name is confirmed); the stored list when the
    // result is not placed.
    const RankingList& newList() const { return newList_; }
    // The list the table shows in the current state.
    const RankingList& shownList() const;

    QString scoreText() const;
    // The message under the score; after a failed save it tells that the name was not kept.
    QString message() const;

    const NameEntry& nameEntry() const { return nameEntry_; }
    // The keyboard, the typed name and "OK" are offered only while naming; "もどる" otherwise.
    bool namingOffered() const { return state_ == ResultState::Naming; }
    bool backOffered() const { return !namingOffered(); }

    // A key 0..74 of the name keyboard; false when nothing changed (not naming, 14 characters
    // already, no such key).
    bool pressKey(int keyIndex);
    // "やりなおし".
    void clearName();
    // The name that "OK" saves: nothing while it is empty or once the result is not being named,
    // so a result is saved at most once per opening.
    std::optional<QString> nameToSave() const;
    // What became of saving nameToSave(); ignored when there was nothing to save.
    void applySave(const SaveReport& report);

  private:
    RankingList storedList_;
    NewResult result_;
    std::int16_t newRank_ = 0;  // 0 when not placed
    RankingList newList_;
    NameEntry nameEntry_;
    ResultState state_ = ResultState::NotPlaced;
};

}  // namespace domain
