// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

#include "domain/AttemptRecord.h"

// A made-up class's tests, for measuring the teacher's program and looking at its window: real
// boards of the patterns, answered by pupils who get better over the days.
namespace madeup {

struct ClassShape {
    int pupils = 30;
    int testsPerPupil = 20;
    QDate firstDay = QDate(2026, 11, 1);
    int days = 30;  // the tests spread over these days
    std::uint64_t seed = 1;
};

// Every pupil's tests, pupil by pupil, each pupil's oldest first.
std::vector<domain::Attempt> madeUpAttempts(const ClassShape& shape);

// Writes the tests as record files in <dataFolder>/records/, one per pupil, as the pupils'
// program leaves them, in one write per file (a year of tests appended one by one, each synced,
// would take minutes). False when a file cannot be written.
bool writeRecordFiles(const QString& dataFolder, const std::vector<domain::Attempt>& attempts);

}  // namespace madeup
