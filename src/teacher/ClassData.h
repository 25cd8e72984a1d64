// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include "domain/AttemptRecord.h"
#include "storage/RecordCsvCodec.h"

namespace teacher {

// Everything read from a class folder's record, once, for every tab of the window and the
// command line's exports.
struct ClassData {
    QString folder;
    bool folderMissing = false;      // the folder itself is not there (a mistyped name, say)
    storage::RecordReading reading;  // every test, and the count of damaged lines
    QStringList problems;            // record files that could not be read, one line each
    QStringList pupils;              // every login with a record, sorted
    QHash<QString, QString> names;   // login -> the name typed last for a top 10

    // "taro（たろう）", or the login alone when no name was typed.
    QString pupilCaption(const QString& login) const;
};

ClassData loadClassData(const QString& folder);

// What went wrong in reading, for the window and the command line; empty when nothing did.
// "こわれた行: N" counts the damaged lines.
QStringList readingNotes(const ClassData& data);

}  // namespace teacher
