// SPDX-License-Identifier: GPL-3.0-or-later

#include "domain/ResultSession.h"

#include "domain/ResultMessages.h"

namespace domain {

namespace {

constexpr std::int16_t kNotPlaced = 0;
constexpr int kListLength = 10;

bool isPlace(int rank) { return rank >= 1 && rank <= kListLength; }

NewResult placedResultOf(const domain::QuizResult& result) {
    return {static_cast<std::int16_t>(result.score()), static_cast<std::int16_t>(result.minutes),
            static_cast<std::int16_t>(result.seconds)};
}

}  // namespace

ResultSession::ResultSession(const RankingList& storedList, const domain::QuizResult& result)
    : storedList_(storedList),
      result_(placedResultOf(result)),
      newRank_(placeOf(storedList, result_)),
      newList_(placeResult(storedList, newRank_, result_)),
      state_(isPlace(newRank_) ? ResultState::Naming : ResultState::NotPlaced) {}

std::optional<int> ResultSession::place() const {
    if (!isPlace(newRank_)) return std::nullopt;
    return newRank_;
}

const RankingList& ResultSession::shownList() const {
    return state_ == ResultState::NotPlaced ? storedList_ : newList_;
}

QString ResultSession::scoreText() const { return domain::scoreText(result_.score); }

QString ResultSession::message() const {
    if (state_ == ResultState::SaveFailed) return kSaveFailedMessage;
    return resultMessage(result_.score, newRank_);
}

bool ResultSession::pressKey(int keyIndex) {
    if (!namingOffered()) return false;
    return nameEntry_.press(keyIndex);
}

void ResultSession::clearName() {
    if (namingOffered()) nameEntry_.clear();
}

std::optional<QString> ResultSession::nameToSave() const {
    if (!namingOffered() || nameEntry_.enteredName().isEmpty()) return std::nullopt;
    return nameEntry_.enteredName();
}

void ResultSession::applySave(const SaveReport& report) {
    const std::optional<QString> name = nameToSave();
    if (!name) return;
    if (report.saved) {
        // The place and the list are the ones really stored, which the pupil is shown.
        newRank_ = isPlace(report.rank) ? report.rank : kNotPlaced;
        newList_ = report.list;
        state_ = ResultState::Saved;
    } else {
        // The table shows the list as it is stored, which does not hold the name: a pupil is
        // never shown a place that was not kept.
        newRank_ = kNotPlaced;
        newList_ = report.list;
        state_ = ResultState::SaveFailed;
    }
}

}  // namespace domain
