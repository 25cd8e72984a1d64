// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace domain {

// The language of what the programs tell on the command line: Japanese when the user's locale
// is Japanese, English otherwise. The windows always speak Japanese.
enum class MessageLanguage { Japanese, English };
MessageLanguage systemMessageLanguage();

// The text of the language asked for.
QString inLanguage(MessageLanguage language, const QString& english, const QString& japanese);

}  // namespace domain
