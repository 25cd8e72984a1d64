// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include "domain/AttemptRecord.h"
#include "storage/RecordCsvCodec.h"

namespace storage {

// The folder of the record files inside a data folder (the folder that holds kei2/).
QString recordsFolder(const QString& dataFolder);

// The record file of a pupil: "<login>.csv", the login's bytes kept where they are letters,
// digits, "_" or "-" (and "." after the first), every other byte written as "%XX", so that no
// login can name a path outside the folder, a hidden file or another pupil's file.
QString recordFileName(const QString& login);

// The login name of the user running the program (from the user database, else $USER, $LOGNAME);
// "unknown" when none is found, so a test is still recorded.
QString currentLogin();

// What became of recording a test or a name.
struct RecordOutcome {
    bool recorded = false;
    QString problem;  // one line, for standard error, when not recorded
};

// The tests of every pupil whose record is in a data folder: each pupil's file is theirs alone,
// so pupils saving at the same moment do not wait for each other. A row is appended whole and
// synced before it counts as recorded; a row cut short (a power cut) stays a damaged line of its
// own, as the next row starts on a line of its own. Only regular files are written or read
// (a link or anything else at a record's path is refused). A new file and the folder are readable
// by their owner alone, or also by the folder's group where the data folder is shared with a
// group (a class folder); an existing file keeps its owner, group and permissions.
class AttemptLog {
  public:
    explicit AttemptLog(QString dataFolder);

    // Appends the test to its pupil's record.
    RecordOutcome record(const domain::Attempt& attempt) const;
    // Ties the name typed for the top 10 to the test, by a row after it.
    RecordOutcome recordName(const domain::Attempt& attempt) const;

    // Every pupil's tests; files that cannot be read are named in problems.
    struct Reading {
        storage::RecordReading record;
        QStringList problems;
    };
    Reading readAll() const;
    Reading readPupil(const QString& login) const;

    // The logins that have a record file.
    QStringList pupils() const;

    // Removes one pupil's whole record (personal data the teacher may be asked to delete).
    RecordOutcome erasePupil(const QString& login) const;

    QString fileOf(const QString& login) const;

  private:
    RecordOutcome append(const QString& login, const QByteArray& row) const;
    QString folder_;
};

}  // namespace storage
