// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <optional>

#include "domain/MessageLanguage.h"

namespace domain {

// An argument that is none of the options, or an option given twice, after parsing: what to tell,
// in the language given. Shared by the worksheets' and the teacher's command lines.
std::optional<QString> argumentSlip(const QCommandLineParser& parser,
                                    const QList<QCommandLineOption>& options,
                                    MessageLanguage language);

}  // namespace domain
