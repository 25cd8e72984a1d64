// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes in place of a help text: reading never crashes, stays within its
// bounds, and the screens' file readers show exactly what the splitter makes
// of the file's first kilobytes.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "screens/quiz/HintText.h"
#include "storage/HelpText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("he2t11.txt"));

    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList items = storage::splitHelpItems(bytes);
    if (items.size() > storage::kHelpItemsKept) std::abort();
    for (const QString& item : items) {
        if (item.size() > storage::kHelpItemCharsKept) std::abort();
    }
    const QString label = storage::helpLabelText(items);
    if (label.count(QLatin1Char('\n')) < items.size()) std::abort();

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    if (file.write(bytes) != bytes.size()) std::abort();
    file.close();
    const QStringList fromFile = storage::readHelpItems(path);
    if (fromFile != storage::splitHelpItems(bytes.left(storage::kMaxHelpTextBytes))) std::abort();
    if (screens::readHelpText(path) != storage::helpLabelText(fromFile)) std::abort();
    return 0;
}
