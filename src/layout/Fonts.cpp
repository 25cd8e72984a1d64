/*
 * Chooses, once per run, the face all design text uses from the families Qt's font database lists
 * for Japanese, and builds design fonts in it at pixel sizes for the layout factor.
 */
#include "layout/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include "layout/Twips.h"

namespace layout {

namespace {

QString pickJapaneseFamily() {
    const QStringList families = QFontDatabase::families(QFontDatabase::Japanese);
    const QStringList preferred = {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"),
                                   QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック")};
    for (const QString& name : preferred) {
        // The first installed name in list order wins, whatever order the database gives.
        if (families.contains(name, Qt::CaseInsensitive)) return name;
    }
    // Any other gothic (sans) face that can write Japanese; mincho faces are
    // hard for young readers at small sizes.
    for (const QString& name : families) {
        // Otherwise the first family, in the database's order, whose name holds Gothic, ゴシック or
        // Sans.
        if (name.contains(QStringLiteral("Gothic"), Qt::CaseInsensitive) ||
            name.contains(QStringLiteral("ゴシック")) ||
            name.contains(QStringLiteral("Sans"), Qt::CaseInsensitive)) {
            return name;
        }
    }
    // With no Japanese family at all, the family returned is empty.
    return families.isEmpty() ? QString() : families.first();
}

}  // namespace

QString japaneseFontFamily() {
    // The static is initialised on the first call only, so the database is searched once.
    static const QString family = pickJapaneseFamily();
    return family;
}

QFont designFont(double points, bool bold, double factor) {
    QFont font(japaneseFontFamily());
    font.setPixelSize(fontPixels(points, factor));
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

}  // namespace layout
