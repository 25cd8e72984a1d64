// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "domain/MessageLanguage.h"
#include "worksheets/PracticeSheet.h"

namespace print {

// The sheets (and their answer key when asked) as the bytes of a PDF document of A4 pages.
std::optional<QByteArray> sheetsPdf(const std::vector<worksheets::PracticeSheet>& sheets,
                                    bool withAnswerKey);

// Writes the PDF to `path` whole or not at all (see storage::replaceFile): a device, a folder, a
// full disk leave what was there as it was. On failure `problem` says why, in one line.
bool writeSheetsPdf(const QString& path, const std::vector<worksheets::PracticeSheet>& sheets,
                    bool withAnswerKey, QString* problem,
                    domain::MessageLanguage language = domain::MessageLanguage::Japanese);

// The same to standard output, for a script that pipes the PDF on.
bool writeSheetsPdfToStandardOutput(const std::vector<worksheets::PracticeSheet>& sheets,
                                    bool withAnswerKey, QString* problem,
                                    domain::MessageLanguage language);

}  // namespace print
