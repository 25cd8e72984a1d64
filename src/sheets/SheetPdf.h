// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "sheets/PracticeSheet.h"

namespace sheets {

// The sheets (and their answer key when asked) as the bytes of a PDF document of A4 pages.
std::optional<QByteArray> sheetsPdf(const std::vector<PracticeSheet>& sheets, bool withAnswerKey);

// Writes the PDF to `path` whole or not at all: a file that cannot be written, a full disk or
// a folder in the way leave any earlier file as it was. On failure `problem` says why, in one
// line.
bool writeSheetsPdf(const QString& path, const std::vector<PracticeSheet>& sheets,
                    bool withAnswerKey, QString* problem);

}  // namespace sheets
