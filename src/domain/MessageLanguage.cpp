// SPDX-License-Identifier: GPL-3.0-or-later

#include "domain/MessageLanguage.h"

#include <QLocale>

namespace domain {

MessageLanguage systemMessageLanguage() {
    // Any locale language other than Japanese gives English.
    return QLocale::system().language() == QLocale::Japanese ? MessageLanguage::Japanese
                                                             : MessageLanguage::English;
}

QString inLanguage(MessageLanguage language, const QString& english, const QString& japanese) {
    // Any value other than Japanese gives the English text.
    return language == MessageLanguage::Japanese ? japanese : english;
}

}  // namespace domain
