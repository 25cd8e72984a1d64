// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <string_view>

namespace domain {

// Problem kinds are 0..11, one generator each (addUpToNextTen..divideExactly).
inline constexpr int kKindCount = 12;

// The kinds a pattern draws from, both ends included.
struct KindSpan {
    int first;
    int last;
};

// A pattern asks problems of one kind, or mixes a span of kinds, each problem of a kind drawn
// anew.
enum class PatternMix { SingleKind, Mix };

// One question pattern: everything the programs need to offer it, ask it, name it and keep its
// top-10 list.
struct Pattern {
    int number;
    PatternMix mix;
    KindSpan kinds;
    // The menu's column of buttons it stands in: 0 is the kinds' own column, beside their rows;
    // a mix lies over the rows of its kinds, and longer spans stand further right so that no two
    // buttons of a column cover the same row and every button can be reached.
    int menuColumn;
    // The menu's row caption of a single kind: its sign, then the shape of its problems. A mix has
    // no row of its own.
    std::u16string_view menuRow = {};
    // The pattern as the pupil program's menu names it, for the teacher and the sheets' pattern
    // list ("たしざん　？？＋？くりあがり"), so a teacher finds the sheet of the button the class
    // practises with. Printed, so the signs stay: a teacher reads them. Empty for a mix, which the
    // menu shows without words: its sheet title names it.
    std::u16string_view menuName = {};
    // The heading of a sheet of the pattern, in words a second grader reads: hiragana, and only
    // kanji taught by then. A mix is named by the kinds it mixes.
    std::u16string_view sheetTitle;
    // A single kind's shorter name among other kinds, for the mixes a teacher picks.
    std::u16string_view kindShortTitle = {};
    // The top-10 list's file in kei2/.
    std::string_view listFile;
};

// The question patterns the programs offer, in the order they are listed: the twelve single
// kinds, then the ten mixes.
inline constexpr auto kPatterns = std::to_array<Pattern>({
    {.number = 0,
     .mix = PatternMix::SingleKind,
     .kinds = {0, 0},
     .menuColumn = 0,
     .menuRow = u"　＋　？？＋？",
     .menuName = u"たしざん　？？＋？",
     .sheetTitle = u"なん十に　なる　たしざん",
     .kindShortTitle = u"なん十に　なる　たしざん",
     .listFile = "t2a0.txt"},
    {.number = 1,
     .mix = PatternMix::SingleKind,
     .kinds = {1, 1},
     .menuColumn = 0,
     .menuRow = u"　－　？０－？",
     .menuName = u"ひきざん　？０－？",
     .sheetTitle = u"なん十から　ひく　ひきざん",
     .kindShortTitle = u"なん十から　ひく",
     .listFile = "t2a1.txt"},
    {.number = 2,
     .mix = PatternMix::SingleKind,
     .kinds = {2, 2},
     .menuColumn = 0,
     .menuRow = u"　＋　？？＋？くりあがり",
     .menuName = u"たしざん　？？＋？くりあがり",
     .sheetTitle = u"くりあがりの　ある　たしざん",
     .kindShortTitle = u"くりあがり",
     .listFile = "t2a2.txt"},
    {.number = 3,
     .mix = PatternMix::SingleKind,
     .kinds = {3, 3},
     .menuColumn = 0,
     .menuRow = u"　－　？？－？くりさがり",
     .menuName = u"ひきざん　？？－？くりさがり",
     .sheetTitle = u"くりさがりの　ある　ひきざん",
     .kindShortTitle = u"くりさがり",
     .listFile = "t2a3.txt"},
    {.number = 4,
     .mix = PatternMix::SingleKind,
     .kinds = {4, 4},
     .menuColumn = 0,
     .menuRow = u"　＋　？０＋？０",
     .menuName = u"たしざん　？０＋？０",
     .sheetTitle = u"なん十の　たしざん（百を　こえる）",
     .kindShortTitle = u"なん十の　たしざん",
     .listFile = "t2a4.txt"},
    {.number = 5,
     .mix = PatternMix::SingleKind,
     .kinds = {5, 5},
     .menuColumn = 0,
     .menuRow = u"　－　？？０－？０",
     .menuName = u"ひきざん　？？０－？０",
     .sheetTitle = u"百なん十から　なん十を　ひく　ひきざん",
     .kindShortTitle = u"なん十の　ひきざん",
     .listFile = "t2a5.txt"},
    {.number = 6,
     .mix = PatternMix::SingleKind,
     .kinds = {6, 6},
     .menuColumn = 0,
     .menuRow = u"　＋　？？０＋？？０",
     .menuName = u"たしざん　？？０＋？？０",
     .sheetTitle = u"なん百の　たしざん",
     .kindShortTitle = u"なん百の　たしざん",
     .listFile = "t2a6.txt"},
    {.number = 7,
     .mix = PatternMix::SingleKind,
     .kinds = {7, 7},
     .menuColumn = 0,
     .menuRow = u"　－　？？０－？？０",
     .menuName = u"ひきざん　？？０－？？０",
     .sheetTitle = u"なん百の　ひきざん",
     .kindShortTitle = u"なん百の　ひきざん",
     .listFile = "t2a7.txt"},
    {.number = 8,
     .mix = PatternMix::SingleKind,
     .kinds = {8, 8},
     .menuColumn = 0,
     .menuRow = u"　＋　？？＋？？",
     .menuName = u"たしざん　？？＋？？",
     .sheetTitle = u"２けたの　たしざん",
     .kindShortTitle = u"２けたの　たしざん",
     .listFile = "t2a8.txt"},
    {.number = 9,
     .mix = PatternMix::SingleKind,
     .kinds = {9, 9},
     .menuColumn = 0,
     .menuRow = u"　－　？？－？？",
     .menuName = u"ひきざん　？？－？？",
     .sheetTitle = u"２けたの　ひきざん",
     .kindShortTitle = u"２けたの　ひきざん",
     .listFile = "t2a9.txt"},
    {.number = 10,
     .mix = PatternMix::SingleKind,
     .kinds = {10, 10},
     .menuColumn = 0,
     .menuRow = u"　×　　かけ算",
     .menuName = u"かけ算",
     .sheetTitle = u"かけ算（九九）",
     .kindShortTitle = u"かけ算",
     .listFile = "t2a10.txt"},
    {.number = 11,
     .mix = PatternMix::SingleKind,
     .kinds = {11, 11},
     .menuColumn = 0,
     .menuRow = u"　÷　　わり算",
     .menuName = u"わり算",
     .sheetTitle = u"わり算",
     .kindShortTitle = u"わり算",
     .listFile = "t2a11.txt"},
    {.number = 101,
     .mix = PatternMix::Mix,
     .kinds = {0, 1},
     .menuColumn = 1,
     .sheetTitle = u"まぜて　なん十に　なる　たしざん・なん十から　ひく",
     .listFile = "t2a101.txt"},
    {.number = 102,
     .mix = PatternMix::Mix,
     .kinds = {2, 3},
     .menuColumn = 1,
     .sheetTitle = u"まぜて　くりあがり・くりさがり",
     .listFile = "t2a102.txt"},
    {.number = 103,
     .mix = PatternMix::Mix,
     .kinds = {0, 3},
     .menuColumn = 2,
     .sheetTitle = u"まぜて　なん十に　なる・なん十から　ひく・くりあがり・くりさがり",
     .listFile = "t2a103.txt"},
    {.number = 104,
     .mix = PatternMix::Mix,
     .kinds = {4, 5},
     .menuColumn = 1,
     .sheetTitle = u"まぜて　なん十の　たしざん・ひきざん",
     .listFile = "t2a104.txt"},
    {.number = 105,
     .mix = PatternMix::Mix,
     .kinds = {0, 9},
     .menuColumn = 3,
     .sheetTitle = u"まぜて　たしざん・ひきざん　ぜんぶ",
     .listFile = "t2a105.txt"},
    {.number = 106,
     .mix = PatternMix::Mix,
     .kinds = {6, 7},
     .menuColumn = 1,
     .sheetTitle = u"まぜて　なん百の　たしざん・ひきざん",
     .listFile = "t2a106.txt"},
    {.number = 107,
     .mix = PatternMix::Mix,
     .kinds = {8, 9},
     .menuColumn = 1,
     .sheetTitle = u"まぜて　２けたの　たしざん・ひきざん",
     .listFile = "t2a107.txt"},
    {.number = 108,
     .mix = PatternMix::Mix,
     .kinds = {4, 7},
     .menuColumn = 2,
     .sheetTitle = u"まぜて　なん十・なん百の　たしざん・ひきざん",
     .listFile = "t2a108.txt"},
    {.number = 109,
     .mix = PatternMix::Mix,
     .kinds = {10, 11},
     .menuColumn = 1,
     .sheetTitle = u"まぜて　かけ算・わり算",
     .listFile = "t2a109.txt"},
    {.number = 110,
     .mix = PatternMix::Mix,
     .kinds = {0, 11},
     .menuColumn = 4,
     .sheetTitle = u"まぜて　ぜんぶ",
     .listFile = "t2a110.txt"},
});

// The catalogue's row of a pattern number; null for a number that is no pattern.
constexpr const Pattern* findPattern(int number) {
    for (const Pattern& pattern : kPatterns) {
        if (pattern.number == number) return &pattern;
    }
    return nullptr;
}

// The pattern that asks one kind alone; null for a number that is no kind.
constexpr const Pattern* patternOfKind(int kind) {
    for (const Pattern& pattern : kPatterns) {
        if (pattern.mix == PatternMix::SingleKind && pattern.kinds.first == kind) return &pattern;
    }
    return nullptr;
}

// The patterns' numbers in the catalogue's order.
inline constexpr std::array<int, kPatterns.size()> kPatternNumberList = [] {
    std::array<int, kPatterns.size()> numbers{};
    for (std::size_t i = 0; i < kPatterns.size(); ++i) numbers[i] = kPatterns[i].number;
    return numbers;
}();

}  // namespace domain
