// SPDX-License-Identifier: GPL-3.0-or-later

#include "worksheets/RecipeTitle.h"

#include <QStringList>

#include "domain/PatternTitles.h"

namespace worksheets {

namespace {

// Full-width digits read as part of the Japanese words around them.
QString wideDigit(int digit) { return QChar(0xFF10 + digit); }

// Each choice becomes a full-width digit, goes into the format and is joined with a middle dot, so
// choices {7, 8} with "%1のだん" give "７のだん・８のだん".
QString joinedChoices(const SheetRecipe& recipe, const QString& eachFormat) {
    QStringList parts;
    for (const int choice : recipe.choices) parts << eachFormat.arg(wideDigit(choice));
    return parts.join(u'・');
}

}  // namespace

QString recipeTitle(const SheetRecipe& recipe) {
    switch (recipe.kind) {
        case SheetKind::Pattern:
            return domain::patternSheetTitle(recipe.patternNo);
        case SheetKind::TimesTables:
            return QStringLiteral("かけ算九九　") +
                   joinedChoices(recipe, QStringLiteral("%1のだん"));
        case SheetKind::Division:
            return QStringLiteral("わり算　") + joinedChoices(recipe, QStringLiteral("%1で　わる"));
        case SheetKind::KindMix: {
            if (recipe.choices.size() == 1) return domain::kindSheetTitle(recipe.choices.front());
            QStringList parts;
            for (const int kind : recipe.choices) parts << domain::kindShortTitle(kind);
            return QStringLiteral("まぜて　") + parts.join(u'・');
        }
        case SheetKind::Review:
            return QStringLiteral("ふくしゅう　もう　いちど　やってみよう");
    }
    // Reached only for a kind value that none of the cases name; the title is then empty.
    return {};
}

}  // namespace worksheets
