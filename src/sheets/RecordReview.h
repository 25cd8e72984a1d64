// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "domain/MessageLanguage.h"
#include "storage/FileLocations.h"
#include "worksheets/PracticeSheet.h"

namespace sheets {

using worksheets::PracticeSheet;
using worksheets::ProblemsPerPage;

// The data folder whose record a review reads: the folder given on the command line, else the
// one the pupil program would use (the environment, the teacher's saved setting, kei2/ beside
// the program, the user's own folder), so a teacher's review reads what the class recorded.
// The problem says why none can be used (a name that is no UTF-8, no home at all).
storage::ChosenFolder reviewDataFolder(const std::optional<QString>& commandLineFolder,
                                       const QString& executableFolder,
                                       domain::MessageLanguage language);

// Review sheets made from a data folder's record, and what the teacher is told about it.
struct RecordReview {
    std::vector<PracticeSheet> sheets;  // none when there is nothing to review
    QString problem;                    // one line saying why none were made
    QStringList notes;                  // one line each: records not read, lines or facts left out
};

// Reads the record of the whole class, or of one pupil (a login), and makes review sheets of
// the facts missed in it.
RecordReview reviewFromRecord(const QString& dataFolder, const std::optional<QString>& pupil,
                              int sheetCount, ProblemsPerPage perPage, std::uint64_t seed,
                              domain::MessageLanguage language);

}  // namespace sheets
