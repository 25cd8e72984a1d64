// SPDX-License-Identifier: GPL-3.0-or-later

#include "worksheets/SheetCode.h"

#include <QStringList>

namespace worksheets {

namespace {

constexpr QChar kPatternLetter = u'P';
constexpr QChar kTablesLetter = u'T';
constexpr QChar kDivisorsLetter = u'D';
constexpr QChar kKindsLetter = u'K';

// One character per choice: 0..9, then A and B for kinds 10 and 11.
QChar choiceCharacter(int choice) {
    // For example, 7 gives '7' and 11 gives 'A' + 1, which is 'B'.
    return choice < 10 ? QChar(u'0' + choice) : QChar(u'A' + (choice - 10));
}

// Reverses choiceCharacter. Only 0-9, A and B are read, and parseSheetCode uppercases the text
// first, so a lowercase a or b is read too.
std::optional<int> choiceOf(QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c == u'A' || c == u'B') return 10 + (c.unicode() - u'A');
    return std::nullopt;
}

// This is the first part of the code. A pattern gives P and its number, e.g. "P2". Any other kind
// gives its letter, then one character per choice in the recipe's order, e.g. tables {7, 8} give
// "T78".
QString whatText(const SheetRecipe& recipe) {
    if (recipe.kind == SheetKind::Pattern) {
        return kPatternLetter + QString::number(recipe.patternNo);
    }
    QString text = recipe.kind == SheetKind::TimesTables ? QString(kTablesLetter)
                   : recipe.kind == SheetKind::Division  ? QString(kDivisorsLetter)
                                                         : QString(kKindsLetter);
    for (const int choice : recipe.choices) text += choiceCharacter(choice);
    return text;
}

// Plain decimal digits only, no sign or blank, at most `maxDigits` of them.
std::optional<std::uint64_t> digitsValue(const QString& text, int maxDigits) {
    // Each character is checked before toULongLong, so only plain digits pass: no sign and no
    // blank.
    if (text.isEmpty() || text.size() > maxDigits) return std::nullopt;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
    }
    bool ok = false;
    const std::uint64_t value = text.toULongLong(&ok);
    // Twenty digits can exceed the largest 64-bit value (18446744073709551615). toULongLong then
    // reports failure, and the code is refused.
    if (!ok) return std::nullopt;
    return value;
}

std::optional<SheetRecipe> recipeOf(const QString& what) {
    // A letter and at least one more character are needed, so a bare "P" or "T" is refused.
    if (what.size() < 2) return std::nullopt;
    SheetRecipe recipe;
    const QString rest = what.mid(1);
    if (what.front() == kPatternLetter) {
        // At most three digits, e.g. "P110" gives 110. Whether that pattern exists is left to
        // isValidRecipe.
        const auto patternNo = digitsValue(rest, 3);
        if (!patternNo) return std::nullopt;
        recipe.patternNo = static_cast<int>(*patternNo);
        return recipe;
    }
    if (what.front() == kTablesLetter) {
        recipe.kind = SheetKind::TimesTables;
    } else if (what.front() == kDivisorsLetter) {
        recipe.kind = SheetKind::Division;
    } else if (what.front() == kKindsLetter) {
        recipe.kind = SheetKind::KindMix;
    } else {
        return std::nullopt;
    }
    // Each remaining character is one choice, kept in the order written. Repeats are kept here as
    // well and are judged later by isValidRecipe.
    for (const QChar c : rest) {
        const auto choice = choiceOf(c);
        if (!choice) return std::nullopt;
        recipe.choices.push_back(*choice);
    }
    return recipe;
}

}  // namespace

QString sheetCodeText(const SheetRecipe& recipe, std::uint64_t seed, int sheetNumber) {
    if (recipe.kind == SheetKind::Review) return {};
    // The second field is the problem count, not the enum value. For example, tables {7, 8}, 10
    // problems, seed 5 and sheet 2 give "T78-10-5-2".
    return QStringLiteral("%1-%2-%3-%4")
        .arg(whatText(recipe))
        .arg(problemCount(recipe.perPage))
        .arg(seed)
        .arg(sheetNumber);
}

QString sheetCodeText(const PracticeSheet& sheet) {
    return sheetCodeText(sheet.recipe, sheet.seed, sheet.sheetNumber);
}

std::optional<SheetCode> parseSheetCode(const QString& text) {
    // Trimming and uppercasing before the split make " p2-20-481273-1 " read the same as
    // "P2-20-481273-1". A missing or extra dash gives other than four parts, and the code is
    // refused.
    const QStringList parts = text.trimmed().toUpper().split(u'-');
    if (parts.size() != 4) return std::nullopt;
    auto recipe = recipeOf(parts[0]);
    const auto perPageCount = digitsValue(parts[1], 2);
    const auto seed = digitsValue(parts[2], 20);
    const auto sheetNumber = digitsValue(parts[3], 3);
    if (!recipe || !perPageCount || !seed || !sheetNumber) return std::nullopt;
    const auto perPage = problemsPerPageFrom(static_cast<int>(*perPageCount));
    // The per-page count must be one problemsPerPageFrom accepts, and the sheet number must be
    // from 1 to kMaxSheets.
    if (!perPage || *sheetNumber < 1 || *sheetNumber > static_cast<std::uint64_t>(kMaxSheets)) {
        return std::nullopt;
    }
    recipe->perPage = *perPage;
    // This check runs only once perPage is set, so isValidRecipe judges the complete recipe.
    if (!isValidRecipe(*recipe)) return std::nullopt;
    return SheetCode{*recipe, *seed, static_cast<int>(*sheetNumber)};
}

}  // namespace worksheets
