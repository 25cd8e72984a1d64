// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/SaveDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "storage/FileWriter.h"
#include "teacher/WindowTitle.h"

namespace teacher {

// The dialog's own overwrite check is turned off, because it would test the name before the suffix
// is added. For example, "きろく_taro" becomes "きろく_taro.pdf", and that file is the one checked
// below.
std::optional<QString> chooseFileToWrite(QWidget* parent, const QString& suggestedName,
                                         const QString& suffix) {
    QString path =
        QFileDialog::getSaveFileName(parent, teacherWindowTitle(), suggestedName,
                                     QStringLiteral("%1 (*.%2)").arg(suffix.toUpper(), suffix),
                                     nullptr, QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty()) return std::nullopt;
    // The suffix is added only when the name has none, so a name such as "a.txt" is kept as it is.
    if (QFileInfo(path).suffix().isEmpty()) path += u'.' + suffix;
    // Asked here, for the name as it will be written (the suffix added or not).
    if (storage::somethingIsAt(path) &&
        QMessageBox::question(parent, teacherWindowTitle(),
                              QStringLiteral("「%1」はもうあります。\nおきかえますか？")
                                  .arg(QFileInfo(path).fileName()),
                              QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) != QMessageBox::Yes) {
        // Answering No, which is the default button, or closing the question gives nothing, the
        // same as cancelling the dialog.
        return std::nullopt;
    }
    return path;
}

}  // namespace teacher
