// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/FilterChoices.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

#include "domain/PatternTitles.h"
#include "domain/Patterns.h"

namespace teacher {

namespace {

// This is the data of the pattern box's "all" entry, which chosenPattern reads as nothing. The
// pupil box marks its "all" entry with an invalid QVariant instead.
constexpr int kAllPatterns = -1;

// Enough for a pupil's login and name, or a pattern's number and the start of its title.
constexpr int kNarrowBoxCharacters = 10;

}  // namespace

QString patternCaption(int patternNo) {
    return QStringLiteral("%1　%2").arg(patternNo).arg(domain::patternSheetTitle(patternNo));
}

void fillPupilBox(QComboBox& box, const ClassData& data, const QString& allCaption) {
    // The choice is read before the box is cleared. An empty box has none to keep, so a first fill
    // lands on index 0, the "all" entry when one is given.
    const std::optional<QString> before = box.count() > 0 ? chosenPupil(box) : std::nullopt;
    {
        // Refilled as one change: the tab updates once, after the choice is restored.
        const QSignalBlocker quiet(box);
        box.clear();
        if (!allCaption.isEmpty()) box.addItem(allCaption, QVariant());
        // Each entry's data is the login. Choosing and reading work by login, while the caption
        // changes when a newer name is typed.
        for (const QString& login : data.pupils) box.addItem(data.pupilCaption(login), login);
        // When the pupil is gone, choosePupil returns false and the box stays on the first entry
        // it got while refilling.
        if (before) choosePupil(box, *before);
    }
    // Signals were blocked during the refill, so the signal is emitted once by hand. It fires even
    // when the index is unchanged, so listeners recompute with the new data.
    emit box.currentIndexChanged(box.currentIndex());
}

void fillPatternBox(QComboBox& box, const QString& allCaption) {
    // Blocked and never re-emitted: callers fill this box before connecting to it.
    const QSignalBlocker quiet(box);
    box.clear();
    if (!allCaption.isEmpty()) box.addItem(allCaption, kAllPatterns);
    for (const int patternNo : domain::kPatternNumbers) {
        box.addItem(patternCaption(patternNo), patternNo);
        // The tooltip shows the pupils' menu name, since the caption may be cut short by
        // letBoxNarrow.
        box.setItemData(box.count() - 1, domain::patternMenuName(patternNo), Qt::ToolTipRole);
    }
}

void letBoxNarrow(QComboBox& box) {
    box.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box.setMinimumContentsLength(kNarrowBoxCharacters);
}

QLabel* filterLabel(const QString& text, QComboBox* box) {
    // The label gets the box's parent, so the box must already be placed in its widget.
    auto* label = new QLabel(text, box->parentWidget());
    label->setBuddy(box);
    return label;
}

std::optional<QString> chosenPupil(const QComboBox& box) {
    const QVariant login = box.currentData();
    if (!login.isValid()) return std::nullopt;
    return login.toString();
}

std::optional<int> chosenPattern(const QComboBox& box) {
    const QVariant patternNo = box.currentData();
    // Data that is not valid (an empty box) and the kAllPatterns marker both mean "all".
    if (!patternNo.isValid() || patternNo.toInt() == kAllPatterns) return std::nullopt;
    return patternNo.toInt();
}

bool choosePupil(QComboBox& box, const QString& login) {
    // findData matches the stored data: the login for pupils, the int pattern number for patterns.
    const int index = box.findData(login);
    if (index < 0) return false;
    box.setCurrentIndex(index);
    return true;
}

bool choosePattern(QComboBox& box, int patternNo) {
    const int index = box.findData(patternNo);
    if (index < 0) return false;
    box.setCurrentIndex(index);
    return true;
}

}  // namespace teacher
