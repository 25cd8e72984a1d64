// SPDX-License-Identifier: GPL-3.0-or-later

#include "storage/HelpText.h"

#include <QFile>
#include <QFileInfo>

#include "storage/ShiftJis.h"

namespace storage {

namespace {

QString itemText(const QByteArray& bytes) {
    qsizetype start = 0;
    while (start < bytes.size() && bytes[start] == ' ') ++start;
    // Cut in bytes first (a character is at most two), then in characters.
    return fromShiftJisLenient(bytes.mid(start, 2 * kHelpItemCharsKept)).left(kHelpItemCharsKept);
}

}  // namespace

QStringList splitHelpItems(const QByteArray& bytes) {
    // Splitting bytes is safe: no Shift-JIS double-byte character contains
    // the bytes of a comma, CR or LF.
    QStringList items;
    QByteArray item;
    bool itemOpen = false;  // bytes since the last line end
    for (qsizetype i = 0; i < bytes.size() && items.size() < kHelpItemsKept; ++i) {
        const char c = bytes[i];
        if (c == ',' || c == '\r' || c == '\n') {
            items << itemText(item);
            item.clear();
            itemOpen = c == ',';  // after a comma another item follows on the line
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            if (item.size() < 2 * kHelpItemCharsKept + 1) item += c;
            itemOpen = true;
        }
    }
    if (itemOpen && items.size() < kHelpItemsKept) items << itemText(item);
    return items;
}

QStringList readHelpItems(const QString& path) {
    if (!QFileInfo(path).isFile()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return splitHelpItems(file.read(kMaxHelpTextBytes));
}

QString helpLabelText(const QStringList& items) {
    QString text;
    for (const QString& item : items) text += QLatin1Char('\n') + item;
    return text;
}

}  // namespace storage
