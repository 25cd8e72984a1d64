// SPDX-License-Identifier: GPL-3.0-or-later

#include "fonts/Fonts.h"

#include <fontconfig/fontconfig.h>

#include <QStringList>
#include <cstdio>

#include "fonts/Twips.h"

namespace fonts {

namespace {

// The sans face fontconfig puts first for Japanese text, or nothing when no
// installed face can write Japanese. Asking fontconfig for "sans-serif" in
// Japanese follows the desktop's own preferences (Noto Sans CJK JP rather
// than its Hong Kong or Chinese cuts, gothic rather than mincho).
QString fontconfigJapaneseSans() {
    if (FcInit() == FcFalse) return {};
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=ja"));
    if (pattern == nullptr) return {};
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    QString family;
    for (int i = 0; sorted != nullptr && i < sorted->nfont && family.isEmpty(); ++i) {
        FcLangSet* languages = nullptr;
        FcChar8* name = nullptr;
        if (FcPatternGetLangSet(sorted->fonts[i], FC_LANG, 0, &languages) != FcResultMatch ||
            FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>("ja")) != FcLangEqual) {
            continue;
        }
        if (FcPatternGetString(sorted->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch) {
            family = QString::fromUtf8(reinterpret_cast<const char*>(name));
        }
    }
    if (sorted != nullptr) FcFontSetDestroy(sorted);
    FcPatternDestroy(pattern);
    return family;
}

// Whether a face of the family is installed. Asks fontconfig for that family
// alone: listing every installed face to look for one name costs a start-up
// far more on a machine with many fonts.
bool familyInstalled(const QString& family) {
    if (FcInit() == FcFalse) return false;
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) return false;
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* found = objects != nullptr ? FcFontList(nullptr, pattern, objects) : nullptr;
    const bool installed = found != nullptr && found->nfont > 0;
    if (found != nullptr) FcFontSetDestroy(found);
    if (objects != nullptr) FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return installed;
}

QString pickJapaneseFamily() {
    // Faces whose zero is plain and whose digits are half the width of a
    // kana, so "100" and "0:05:00" read without doubt and fit their boxes.
    const QStringList preferred = {QStringLiteral("BIZ UDGothic"), QStringLiteral("BIZ UDゴシック"),
                                   QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic")};
    for (const QString& name : preferred) {
        if (familyInstalled(name)) return name;
    }
    const QString fallback = fontconfigJapaneseSans();
    if (!fallback.isEmpty()) return fallback;
    std::fprintf(stderr,
                 "poratta-keisan: no Japanese font is installed, so texts cannot be shown; "
                 "install the Debian package %s\n",
                 buildinfo::kJapaneseFontPackage);
    return {};
}

}  // namespace

QString japaneseFontFamily() {
    // Initialised once, whichever thread comes first; the other waits for it.
    static const QString family = pickJapaneseFamily();
    return family;
}

std::jthread chooseJapaneseFontAhead(void (*whenChosen)()) {
    return std::jthread([whenChosen] {
        japaneseFontFamily();
        if (whenChosen) whenChosen();
    });
}

QFont designFont(double points, bool bold, double factor) {
    QFont font(japaneseFontFamily());
    font.setPixelSize(fontPixels(points, factor));
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    // The face's own hinting (its TrueType instructions), whatever hinting the desktop's font
    // settings ask for, so the letters are the same on every desktop. The desktops' usual
    // light hinting starts FreeType's automatic hinter instead, which measures each face by
    // reading about a hundred kanji spread over its file: a millisecond of every start and
    // up to 2 MB of memory per face.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

}  // namespace fonts
