// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/AppContext.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include "app/DesignPath.h"

QString AppContext::filePath(const QString& design) const {
    const QString path = QDir(ownFilesFolder).filePath(designPath(design));
    // A blank button or help box says nothing; the line on stderr says which file.
    if (!QFileInfo(path).isFile() && !reportedMissing_.contains(path)) {
        reportedMissing_.insert(path);
        QTextStream(stderr) << "poratta-keisan: missing file " << QDir::toNativeSeparators(path)
                            << '\n';
    }
    return path;
}
