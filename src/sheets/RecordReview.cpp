// SPDX-License-Identifier: GPL-3.0-or-later

#include "sheets/RecordReview.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "domain/ClassRecord.h"
#include "storage/AttemptLog.h"
#include "worksheets/ReviewSheets.h"

namespace sheets {

using worksheets::isReviewableFact;
using worksheets::makeReviewSheets;

using domain::inLanguage;
using domain::MessageLanguage;

namespace {

// Converts the separators to the platform's own style, so on Windows a folder held as
// C:/class/records is shown as C:\class\records in every message below.
QString shownFolder(const QString& folder) { return QDir::toNativeSeparators(folder); }

// A records folder that is there but cannot be listed (no permission, a file in its place) is
// told as such, not taken for a class without tests.
std::optional<QString> unlistableFolder(const QString& folder, MessageLanguage language) {
    // QFile::encodeName gives the path in the local file-name encoding, which is what the C calls
    // stat and opendir expect.
    const QByteArray path = QFile::encodeName(folder);
    struct stat info {};
    int error = 0;
    // A missing folder (ENOENT) counts as no problem here, so the caller goes on and reports that
    // no tests are recorded; any other stat failure keeps its errno for the message.
    if (::stat(path.constData(), &info) != 0) {
        if (errno == ENOENT) return std::nullopt;
        error = errno;
    } else if (!S_ISDIR(info.st_mode)) {
        // Something other than a directory at the path is reported with the text of ENOTDIR.
        error = ENOTDIR;
    } else if (DIR* listing = ::opendir(path.constData())) {
        ::closedir(listing);
        // Opening the listing is the only test of readability; it is closed at once because
        // nothing is read here.
        return std::nullopt;
    } else {
        error = errno;
    }
    // The error code becomes words through strerror, decoded from the local 8-bit encoding, and
    // the message names the folder and that reason.
    return inLanguage(language, QStringLiteral("cannot read the folder %1: %2"),
                      QStringLiteral("フォルダ %1 を読めません: %2"))
        .arg(shownFolder(folder), QString::fromLocal8Bit(std::strerror(error)));
}

// Why there are no tests to look at: none recorded, or none that could be read.
QString nothingRecorded(const QString& dataFolder, const std::optional<QString>& pupil,
                        const QStringList& unread, MessageLanguage language) {
    // Only used in the two messages below; when records could not be read, their own problems are
    // told instead.
    const QString records = shownFolder(storage::recordsFolder(dataFolder));
    // Read problems win over the plain "nothing recorded": the first is shown and the rest are
    // counted, so three unread records give the first problem followed by " (and 2 more)".
    if (!unread.isEmpty()) {
        const QString more = unread.size() > 1
                                 ? inLanguage(language, QStringLiteral(" (and %1 more)"),
                                              QStringLiteral("（ほか %1 件）"))
                                       .arg(unread.size() - 1)
                                 : QString();
        return unread.front() + more;
    }
    // With a pupil the message names both the login and the records folder; otherwise only the
    // folder.
    if (pupil) {
        return inLanguage(language, QStringLiteral("no tests of %1 are recorded in %2"),
                          QStringLiteral("%2 に %1 のテストの記録がありません"))
            .arg(*pupil, records);
    }
    return inLanguage(language, QStringLiteral("no tests are recorded in %1"),
                      QStringLiteral("%1 にテストの記録がありません"))
        .arg(records);
}

QString nothingMissed(int tests, MessageLanguage language) {
    return inLanguage(language,
                      QStringLiteral("nothing was missed in the %1 tests recorded: no review "
                                     "sheet to make"),
                      QStringLiteral("記録された %1 回のテストに、まちがいがありません（ふくしゅう"
                                     "プリントはつくりません）"))
        .arg(tests);
}

QString damagedLinesNote(int lines, MessageLanguage language) {
    return inLanguage(language, QStringLiteral("%1 damaged lines of the record were left out"),
                      QStringLiteral("記録のこわれた %1 行は、とばしました"))
        .arg(lines);
}

QString factsLeftOutNote(int facts, MessageLanguage language) {
    return inLanguage(language,
                      QStringLiteral("%1 missed facts are no problems of this program and were "
                                     "left out"),
                      QStringLiteral("まちがえた問題のうち %1 こは、このプログラムの問題では"
                                     "ないので、とばしました"))
        .arg(facts);
}

}  // namespace

// The result holds either a folder with an empty problem, or an empty folder with the reason no
// folder can be used.
storage::ChosenFolder reviewDataFolder(const std::optional<QString>& commandLineFolder,
                                       const QString& executableFolder, MessageLanguage language) {
    const storage::DataFolder inUse = storage::dataFolderInUse(commandLineFolder, executableFolder);
    // A problem from dataFolderInUse is passed on as it is, before the source is looked at.
    if (!inUse.problem.isEmpty()) return {QString(), inUse.problem};
    if (inUse.source == storage::DataFolderSource::None) {
        return {QString(),
                inLanguage(language,
                           QStringLiteral("no data folder: no home folder was found, and none "
                                          "was given with --data-dir"),
                           QStringLiteral("データのフォルダがありません（ホームフォルダがなく、"
                                          "--data-dir もありません）"))};
    }
    return {inUse.folder, QString()};
}

RecordReview reviewFromRecord(const QString& dataFolder, const std::optional<QString>& pupil,
                              int sheetCount, ProblemsPerPage perPage, std::uint64_t seed,
                              MessageLanguage language) {
    RecordReview review;
    // Checked before reading, so a records folder that exists but cannot be listed is not taken
    // for a class with no tests.
    if (auto problem = unlistableFolder(storage::recordsFolder(dataFolder), language)) {
        review.problem = *problem;
        return review;
    }
    const storage::AttemptLog log(dataFolder);
    const storage::AttemptLog::Reading reading = pupil ? log.readPupil(*pupil) : log.readAll();
    // The reading's problems become notes even when sheets are made, so the teacher still learns
    // which records were not read.
    review.notes = reading.problems;
    if (reading.record.damagedLines > 0) {
        review.notes << damagedLinesNote(reading.record.damagedLines, language);
    }
    // The same filter counts the tests here and picks the missed facts below, so both cover the
    // same pupil or the whole class.
    domain::AttemptFilter filter;
    filter.pupil = pupil;
    const auto tests = static_cast<int>(
        std::count_if(reading.record.attempts.begin(), reading.record.attempts.end(),
                      [&](const domain::Attempt& attempt) { return filter.accepts(attempt); }));
    // No accepted test ends the review; nothingRecorded uses the reading's problems to say whether
    // records were unreadable or simply absent.
    if (tests == 0) {
        review.problem = nothingRecorded(dataFolder, pupil, reading.problems, language);
        return review;
    }
    const std::vector<domain::MissedFact> missed =
        domain::missedFacts(reading.record.attempts, filter);
    // Facts that are not reviewable are only counted for a note; the full list still goes to
    // makeReviewSheets.
    const auto leftOut = static_cast<int>(
        std::count_if(missed.begin(), missed.end(),
                      [](const domain::MissedFact& fact) { return !isReviewableFact(fact.fact); }));
    if (leftOut > 0) review.notes << factsLeftOutNote(leftOut, language);
    // Tests exist but nothing was missed, so the problem names the number of tests instead of
    // making empty sheets.
    if (missed.empty()) {
        review.problem = nothingMissed(tests, language);
        return review;
    }
    review.sheets = makeReviewSheets(missed, sheetCount, perPage, seed);
    // makeReviewSheets can return no sheet even for a non-empty list of facts; that is reported as
    // the problem, and the notes gathered above are kept.
    if (review.sheets.empty()) {
        review.problem =
            inLanguage(language, QStringLiteral("none of the missed facts can go on a sheet"),
                       QStringLiteral("まちがえた問題に、プリントにできるものがありません"));
    }
    return review;
}

}  // namespace sheets
