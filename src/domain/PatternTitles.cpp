// SPDX-License-Identifier: GPL-3.0-or-later

#include "domain/PatternTitles.h"

#include <QStringList>
#include <string_view>

#include "domain/PatternCatalogue.h"

namespace domain {

namespace {

// Builds the string from the view's pointer and length, so the catalogue's views need no
// terminating null; an empty view gives an empty string.
QString text(std::u16string_view words) {
    return QString::fromUtf16(words.data(), static_cast<qsizetype>(words.size()));
}

}  // namespace

QString patternSheetTitle(int patternNo) {
    const Pattern* pattern = findPattern(patternNo);
    return pattern != nullptr ? text(pattern->sheetTitle) : QString();
}

QString patternMenuName(int patternNo) {
    const Pattern* pattern = findPattern(patternNo);
    if (pattern == nullptr) return {};
    // A mix has no menu name of its own, so it falls back to the sheet title.
    return text(pattern->menuName.empty() ? pattern->sheetTitle : pattern->menuName);
}

QString kindRowCaption(int kind) {
    const Pattern* pattern = patternOfKind(kind);
    return pattern != nullptr ? text(pattern->menuRow) : QString();
}

QString kindSheetTitle(int kind) {
    const Pattern* pattern = patternOfKind(kind);
    return pattern != nullptr ? text(pattern->sheetTitle) : QString();
}

QString kindShortTitle(int kind) {
    const Pattern* pattern = patternOfKind(kind);
    return pattern != nullptr ? text(pattern->kindShortTitle) : QString();
}

// Walks the catalogue in its own order, not sorted, and extends a run while the next pattern's
// number is the previous one plus one. With numbers 0..11 followed by 101..110 this gives two
// runs, "0<to>11" and "101<to>110".
QString patternNumberRuns(QStringView to, QStringView separator) {
    QStringList runs;
    std::size_t first = 0;
    while (first < kPatterns.size()) {
        std::size_t last = first;
        while (last + 1 < kPatterns.size() &&
               kPatterns[last + 1].number == kPatterns[last].number + 1) {
            ++last;
        }
        QString run = QString::number(kPatterns[first].number);
        // A number with no consecutive neighbour stands alone, without the separator.
        if (last > first) run += to.toString() + QString::number(kPatterns[last].number);
        runs << run;
        first = last + 1;
    }
    return runs.join(separator);
}

}  // namespace domain
