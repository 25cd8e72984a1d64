// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

#include "teacher/ClassData.h"

class QComboBox;
class QLabel;

// The pupil and pattern lists the tabs filter by.
namespace teacher {

// "2　くりあがりの　ある　たしざん": the number the pupils' menu and the record use, and the
// title the worksheets give the pattern.
QString patternCaption(int patternNo);

// Fills the box with the class's pupils, after an entry for all of them when allCaption is
// given. The pupil chosen before stays chosen while still in the class.
void fillPupilBox(QComboBox& box, const ClassData& data, const QString& allCaption);
// The 22 patterns, after an entry for all of them when allCaption is given.
void fillPatternBox(QComboBox& box, const QString& allCaption);

// Lets the box be narrower than its longest entry (a pattern's title is long), so that a row of
// filters fits a small screen: the box shows what fits, its list the whole entries.
void letBoxNarrow(QComboBox& box);

// A filter box's label, beside the box. It also names the box for a screen reader, which would
// otherwise name it by the entry chosen ("みんな").
QLabel* filterLabel(const QString& text, QComboBox* box);

// What the box has chosen; nothing for "all".
std::optional<QString> chosenPupil(const QComboBox& box);
std::optional<int> chosenPattern(const QComboBox& box);

// Chooses the entry of the pupil or pattern; false when the box has none.
bool choosePupil(QComboBox& box, const QString& login);
bool choosePattern(QComboBox& box, int patternNo);

}  // namespace teacher
