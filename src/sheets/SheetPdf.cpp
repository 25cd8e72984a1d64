// SPDX-License-Identifier: GPL-3.0-or-later

#include "sheets/SheetPdf.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>

#include "sheets/SheetPainter.h"

namespace sheets {

namespace {

// Fine enough for the rounded answer boxes and rules; text is kept as text either way.
constexpr int kPdfResolution = 600;

}  // namespace

std::optional<QByteArray> sheetsPdf(const std::vector<PracticeSheet>& sheets, bool withAnswerKey) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        writer.setTitle(QStringLiteral("ポラッタ計算 プリント"));
        writer.setCreator(QStringLiteral("poratta-keisan-sheets"));
        prepareA4Page(writer);
        // A painting failure drops whatever part of the document was made, and no bytes are
        // returned.
        if (!paintSheets(writer, sheets, withAnswerKey)) return std::nullopt;
    }
    return bytes;
}

bool writeSheetsPdf(const QString& path, const std::vector<PracticeSheet>& sheets,
                    bool withAnswerKey, QString* problem) {
    auto fail = [&](const QString& why) {
        if (problem) *problem = QStringLiteral("cannot write %1: %2").arg(path, why);
        return false;
    };
    // Checked first, so a folder at the path is reported in plain words.
    if (QFileInfo(path).isDir()) return fail(QStringLiteral("it is a folder"));
    // The pages are painted before the file is opened, so a painting failure creates no file and
    // leaves an earlier one untouched.
    const std::optional<QByteArray> pdf = sheetsPdf(sheets, withAnswerKey);
    if (!pdf) return fail(QStringLiteral("the pages could not be painted"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
    if (file.write(*pdf) != pdf->size()) {
        // Taken before cancelWriting, which replaces the error with its own.
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(why);
    }
    // Only commit puts the new file in place of any earlier one.
    if (!file.commit()) return fail(file.errorString());
    return true;
}

}  // namespace sheets
