// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

namespace domain {

// The names of the question patterns and their kinds, as the programs show and print them; each
// is empty for a number that is no pattern (or no kind).

// The heading of a sheet of the pattern, in words a second grader reads ("くりあがりの　ある
// たしざん"); a mix is named by the kinds it mixes.
QString patternSheetTitle(int patternNo);

// The pattern as the pupil program's menu names it ("たしざん　？？＋？くりあがり"), so a teacher
// finds the sheet of the button the class practises with; a mix by its sheet title.
QString patternMenuName(int patternNo);

// The menu's row of one kind: its sign, then the shape of its problems ("　＋　？？＋？").
QString kindRowCaption(int kind);

// The heading of a sheet of one kind alone.
QString kindSheetTitle(int kind);

// The short name of one kind among others ("くりあがり"), for the mixes a teacher picks.
QString kindShortTitle(int kind);

// The pattern numbers as runs of consecutive numbers, each as "first<to>last", joined by the
// separator: "0..11 or 101..110" for the command lines' messages.
QString patternNumberRuns(QStringView to, QStringView separator);

}  // namespace domain
