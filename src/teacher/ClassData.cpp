// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/ClassData.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

#include "storage/AttemptLog.h"

namespace teacher {

QString ClassData::pupilCaption(const QString& login) const {
    const QString name = names.value(login);
    return name.isEmpty() ? login : QStringLiteral("%1（%2）").arg(login, name);
}

ClassData loadClassData(const QString& folder) {
    ClassData data;
    data.folder = folder;
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        data.folderMissing = true;
        return data;
    }
    const storage::AttemptLog log(folder);
    storage::AttemptLog::Reading reading = log.readAll();
    data.reading = std::move(reading.record);
    data.problems = reading.problems;
    // A pupil whose file holds no readable test yet is still a pupil whose record can be erased.
    const QStringList withFiles = log.pupils();
    QSet<QString> logins(withFiles.cbegin(), withFiles.cend());
    // Files are read one after the other, each oldest first: the last name met of a pupil is
    // the newest one typed.
    for (const domain::Attempt& attempt : data.reading.attempts) {
        logins.insert(attempt.pupil);
        if (!attempt.name.isEmpty()) data.names.insert(attempt.pupil, attempt.name);
    }
    data.pupils = QStringList(logins.cbegin(), logins.cend());
    std::sort(data.pupils.begin(), data.pupils.end());
    return data;
}

QStringList readingNotes(const ClassData& data) {
    QStringList notes;
    if (data.folderMissing) {
        notes << QStringLiteral("フォルダがありません: %1")
                     .arg(QDir::toNativeSeparators(data.folder));
    }
    notes << data.problems;
    if (data.reading.damagedLines > 0) {
        notes << QStringLiteral("こわれた行: %1").arg(data.reading.damagedLines);
    }
    return notes;
}

}  // namespace teacher
