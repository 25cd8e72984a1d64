/*
 * Loads a picture into a pixmap only when the file exists and fits within the bound; otherwise it
 * returns a null pixmap.
 */
#include "layout/Pictures.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace layout {

QPixmap loadPicture(const QString& path, QSize bound) {
    if (!QFileInfo(path).isFile()) return {};
    QImageReader reader(path);
    // The declared size is checked before any pixels are decoded, and the decoded image is checked
    // again.
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.width() > bound.width() ||
        declared.height() > bound.height()) {
        return {};
    }
    const QImage image = reader.read();
    if (image.isNull() || image.width() > bound.width() || image.height() > bound.height()) {
        return {};
    }
    return QPixmap::fromImage(image);
}

}  // namespace layout
