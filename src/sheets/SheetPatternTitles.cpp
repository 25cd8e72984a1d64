// SPDX-License-Identifier: GPL-3.0-or-later

#include "sheets/SheetPatternTitles.h"

#include <QStringList>
#include <array>
#include <utility>

#include "domain/KindCaptions.h"
#include "domain/Patterns.h"

namespace sheets {

namespace {

// Indexed by kind: the heading of a sheet of that kind alone.
const std::array<QString, problems::kKindCount> kKindTitles = {
    QStringLiteral("なん十に　なる　たしざん"),
    QStringLiteral("なん十から　ひく　ひきざん"),
    QStringLiteral("くりあがりの　ある　たしざん"),
    QStringLiteral("くりさがりの　ある　ひきざん"),
    QStringLiteral("なん十の　たしざん（百を　こえる）"),
    QStringLiteral("百なん十から　なん十を　ひく　ひきざん"),
    QStringLiteral("なん百の　たしざん"),
    QStringLiteral("なん百の　ひきざん"),
    QStringLiteral("２けたの　たしざん"),
    QStringLiteral("２けたの　ひきざん"),
    QStringLiteral("かけ算（九九）"),
    QStringLiteral("わり算"),
};

// Indexed by kind: the shorter name of a kind among others in a mix.
const std::array<QString, problems::kKindCount> kKindShortTitles = {
    QStringLiteral("なん十に　なる　たしざん"),
    QStringLiteral("なん十から　ひく"),
    QStringLiteral("くりあがり"),
    QStringLiteral("くりさがり"),
    QStringLiteral("なん十の　たしざん"),
    QStringLiteral("なん十の　ひきざん"),
    QStringLiteral("なん百の　たしざん"),
    QStringLiteral("なん百の　ひきざん"),
    QStringLiteral("２けたの　たしざん"),
    QStringLiteral("２けたの　ひきざん"),
    QStringLiteral("かけ算"),
    QStringLiteral("わり算"),
};

// Indexed by patternNo - 101, in the order of the mix table.
const std::array<QString, problems::kMixKindRanges.size()> kMixTitles = {
    QStringLiteral("まぜて　なん十に　なる　たしざん・なん十から　ひく"),
    QStringLiteral("まぜて　くりあがり・くりさがり"),
    QStringLiteral("まぜて　なん十に　なる・なん十から　ひく・くりあがり・くりさがり"),
    QStringLiteral("まぜて　なん十の　たしざん・ひきざん"),
    QStringLiteral("まぜて　たしざん・ひきざん　ぜんぶ"),
    QStringLiteral("まぜて　なん百の　たしざん・ひきざん"),
    QStringLiteral("まぜて　２けたの　たしざん・ひきざん"),
    QStringLiteral("まぜて　なん十・なん百の　たしざん・ひきざん"),
    QStringLiteral("まぜて　かけ算・わり算"),
    QStringLiteral("まぜて　ぜんぶ"),
};

// Full-width digits read as part of the Japanese words around them.
QString wideDigit(int digit) { return QChar(0xFF10 + digit); }

QString joinedChoices(const SheetRecipe& recipe, const QString& eachFormat) {
    QStringList parts;
    for (const int choice : recipe.choices) parts << eachFormat.arg(wideDigit(choice));
    return parts.join(u'・');
}

// A menu row as a teacher finds it in the menu: the kind in words before the
// row's own shape ("たしざん　？？＋？"); a row that names its kind in words
// ("かけ算") by those words. Printed, so the signs stay: a teacher reads them.
QString menuRowName(const QString& rowCaption) {
    const QString caption = rowCaption.trimmed();
    if (caption.isEmpty()) return caption;
    const QChar sign = caption[0];
    const QString shape = caption.mid(1).trimmed();
    const std::array<std::pair<QChar, QString>, 4> kinds = {
        {{QChar(0xFF0B), QStringLiteral("たしざん")},
         {QChar(0xFF0D), QStringLiteral("ひきざん")},
         {QChar(0x00D7), QStringLiteral("かけざん")},
         {QChar(0x00F7), QStringLiteral("わりざん")}}};
    for (const auto& [kindSign, word] : kinds) {
        if (kindSign != sign) continue;
        return shape.contains(sign) ? word + QChar(0x3000) + shape : shape;
    }
    return caption;
}

}  // namespace

QString sheetPatternTitle(int patternNo) {
    if (problems::isSingleKindPattern(patternNo)) {
        return kKindTitles[static_cast<std::size_t>(patternNo)];
    }
    if (problems::isMixPattern(patternNo)) {
        return kMixTitles[static_cast<std::size_t>(patternNo - problems::kFirstMixPattern)];
    }
    return {};
}

QString kindTitle(int kind) {
    if (kind < 0 || kind >= problems::kKindCount) return {};
    return kKindShortTitles[static_cast<std::size_t>(kind)];
}

QString sheetPatternMenuName(int patternNo) {
    if (problems::isSingleKindPattern(patternNo)) {
        return menuRowName(kKindRowCaptions[static_cast<std::size_t>(patternNo)]);
    }
    return sheetPatternTitle(patternNo);
}

QString recipeTitle(const SheetRecipe& recipe) {
    switch (recipe.kind) {
        case SheetKind::Pattern:
            return sheetPatternTitle(recipe.patternNo);
        case SheetKind::TimesTables:
            return QStringLiteral("かけ算九九　") +
                   joinedChoices(recipe, QStringLiteral("%1のだん"));
        case SheetKind::Division:
            return QStringLiteral("わり算　") + joinedChoices(recipe, QStringLiteral("%1で　わる"));
        case SheetKind::KindMix: {
            if (recipe.choices.size() == 1)
                return kKindTitles[static_cast<std::size_t>(recipe.choices.front())];
            QStringList parts;
            for (const int kind : recipe.choices) parts << kindTitle(kind);
            return QStringLiteral("まぜて　") + parts.join(u'・');
        }
        case SheetKind::Review:
            return QStringLiteral("ふくしゅう　もう　いちど　やってみよう");
    }
    return {};
}

}  // namespace sheets
