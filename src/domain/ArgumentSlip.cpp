// SPDX-License-Identifier: GPL-3.0-or-later

#include "domain/ArgumentSlip.h"

namespace domain {

std::optional<QString> argumentSlip(const QCommandLineParser& parser,
                                    const QList<QCommandLineOption>& options,
                                    MessageLanguage language) {
    if (!parser.positionalArguments().isEmpty()) {
        const QString stray = parser.positionalArguments().first();
        return inLanguage(language, QStringLiteral("unexpected argument \"%1\"").arg(stray),
                          QStringLiteral("よけいな引数 \"%1\" があります").arg(stray));
    }
    for (const QCommandLineOption& option : options) {
        // Given twice is most likely a slip in a script; refuse rather than guess which counts.
        if (parser.values(option).size() > 1) {
            const QString name = option.names().last();
            return inLanguage(language, QStringLiteral("--%1 given more than once").arg(name),
                              QStringLiteral("--%1 が二度以上あります").arg(name));
        }
    }
    return std::nullopt;
}

}  // namespace domain
