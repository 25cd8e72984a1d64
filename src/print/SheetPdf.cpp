// SPDX-License-Identifier: GPL-3.0-or-later

#include "print/SheetPdf.h"

#include <QBuffer>
#include <QPdfWriter>

#include "print/A4Page.h"
#include "print/SheetPainter.h"
#include "storage/FileWriter.h"
#include "worksheets/RecipeTitle.h"

namespace print {

using domain::inLanguage;
using domain::MessageLanguage;

namespace {

// Fine enough for the rounded answer boxes and rules; text is kept as text either way.
constexpr int kPdfResolution = 600;

QString pagesNotPainted(MessageLanguage language) {
    return inLanguage(language, QStringLiteral("the pages could not be painted"),
                      QStringLiteral("ページをえがけませんでした"));
}

}  // namespace

std::optional<QByteArray> sheetsPdf(const std::vector<worksheets::PracticeSheet>& sheets,
                                    bool withAnswerKey) {
    // The inner block ends the buffer and the writer before bytes is returned, so bytes is handed
    // out only after both are gone.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        // With no sheets the title is the fixed prefix alone; otherwise a full-width space and the
        // first sheet's recipe title follow it, so recipe title T gives prefix, space, T.
        const QString title =
            sheets.empty() ? QString()
                           : QStringLiteral("　") + worksheets::recipeTitle(sheets.front().recipe);
        writer.setTitle(QStringLiteral("けいさんプリント") + title);
        writer.setCreator(QStringLiteral("poratta-keisan-sheets"));
        // The page is set up before any painting, since paintSheets paints straight onto this
        // writer.
        print::prepareA4Page(writer);
        // A painting failure drops whatever bytes were written so far; callers get nothing, never
        // a partial PDF.
        if (!paintSheets(writer, sheets, withAnswerKey)) return std::nullopt;
    }
    return bytes;
}

bool writeSheetsPdf(const QString& path, const std::vector<worksheets::PracticeSheet>& sheets,
                    bool withAnswerKey, QString* problem, MessageLanguage language) {
    // Painting comes first, so the file is touched only once the whole PDF is in memory, and a
    // painting failure leaves the path as it was.
    const std::optional<QByteArray> pdf = sheetsPdf(sheets, withAnswerKey);
    if (!pdf) {
        if (problem) *problem = pagesNotPainted(language);
        return false;
    }
    const storage::WriteOutcome outcome =
        storage::replaceFile(path, *pdf, {.links = storage::Links::Followed});
    // problem is set only on failure and only when a pointer was given; the return value alone
    // carries the outcome.
    if (!outcome.ok() && problem) *problem = storage::describeWriteFailure(path, outcome, language);
    return outcome.ok();
}

bool writeSheetsPdfToStandardOutput(const std::vector<worksheets::PracticeSheet>& sheets,
                                    bool withAnswerKey, QString* problem,
                                    MessageLanguage language) {
    const std::optional<QByteArray> pdf = sheetsPdf(sheets, withAnswerKey);
    if (!pdf) {
        if (problem) *problem = pagesNotPainted(language);
        return false;
    }
    const storage::WriteOutcome outcome =
        storage::writeToStandardOutput(*pdf, storage::Terminal::Refused);
    if (!outcome.ok() && problem) {
        *problem = storage::describeWriteFailure(QStringLiteral("-"), outcome, language);
    }
    return outcome.ok();
}

}  // namespace print
