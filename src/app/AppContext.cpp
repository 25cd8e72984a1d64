#include "app/AppContext.h"

#include <QDir>

#include "app/DesignPath.h"

QString AppContext::filePath(const QString& design) const {
    return QDir(programFolder).filePath(designPath(design));
}
