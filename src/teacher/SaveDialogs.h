// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace teacher {

// Asks where to write a file (the suffix added when the name has none), and, when something is
// there already, whether to replace it. Nothing when the teacher cancels either question.
std::optional<QString> chooseFileToWrite(QWidget* parent, const QString& suggestedName,
                                         const QString& suffix);

}  // namespace teacher
