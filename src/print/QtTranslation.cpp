// SPDX-License-Identifier: GPL-3.0-or-later

#include "print/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace print {

bool installJapaneseQtTranslation(QCoreApplication& application) {
    // It is parented to the application, so an installed translator lives as long as it does;
    // after a failed load it is deleted at once.
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_ja"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    // Also false when installing fails.
    return QCoreApplication::installTranslator(translator);
}

}  // namespace print
