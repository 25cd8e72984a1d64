#include "test/HelpText.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "results/ShiftJis.h"

namespace testscreen {

QString helpFilePath(int hintStage) { return QStringLiteral("se2t\\he2t1%1.txt").arg(hintStage); }

namespace {

bool endsItem(char byte) { return byte == '\r' || byte == '\n' || byte == ','; }

// Comma, CR, LF and blanks never occur inside a Shift-JIS character (its second bytes start at
// 0x40), so the bytes can be cut and trimmed before they are decoded. Ideographic spaces stay.
QString decodeItem(const QByteArray& bytes) {
    const QByteArray kept = bytes.left(2 * kHelpItemCharsKept).trimmed();
    return results::fromShiftJisLenient(kept).left(kHelpItemCharsKept);
}

}  // namespace

QStringList helpItems(const QByteArray& bytes) {
    QStringList items;
    qsizetype begin = 0;
    const qsizetype size = bytes.size();
    while (begin < size && items.size() < kHelpItemsKept) {
        qsizetype end = begin;
        while (end < size && !endsItem(bytes[end])) ++end;
        items.append(decodeItem(
            bytes.sliced(begin, std::min(end - begin, qsizetype{2 * kHelpItemCharsKept}))));
        if (end < size && bytes[end] == '\r' && end + 1 < size && bytes[end + 1] == '\n') ++end;
        begin = end + 1;
    }
    return items;
}

QString helpTextOf(const QStringList& items) {
    QString text;
    for (const QString& item : items) text += QLatin1Char('\n') + item;
    return text;
}

QString readHelpText(const QString& path) {
    // Only a plain file: opening a pipe or a device could wait for ever.
    if (!QFileInfo(path).isFile()) return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return helpTextOf(helpItems(file.read(kHelpBytesRead)));
}

HintPlacement hintPlacement(int hintStage, int selectedSlot) {
    switch (hintStage) {
        case 2:
            return {{200, 6300, 5300, 1100}, true};
        case 3: {
            const bool keypadOnLeft = selectedSlot < 5;
            return {{keypadOnLeft ? 5800 : 1200, 1000, 4300, 1300}, false};
        }
        default:
            return {{5700, 5400, 4500, 1000}, false};
    }
}

QString helpLineText() {
    return QStringLiteral("式の隣のボタンを押すと、答えの入力画面になります。");
}

}  // namespace testscreen
