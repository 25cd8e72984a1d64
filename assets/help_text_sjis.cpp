// SPDX-License-Identifier: GPL-3.0-or-later

// Build-time tool: turns a help text kept in the repository as UTF-8 into
// the form the program reads: Shift-JIS with CR LF after every line.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTextStream>
#include <optional>

#include "storage/ShiftJis.h"

namespace {

int fail(const QString& message) {
    QTextStream(stderr) << "help-text-sjis: " << message << '\n';
    return 1;
}

std::optional<QByteArray> readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

// Every line ends in CR LF, the last one too, whatever the source used.
QString withCrLfLineEnds(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    if (!text.isEmpty() && !text.endsWith(u'\n')) text.append(u'\n');
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

bool writeAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size() && file.flush();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) return fail(QStringLiteral("usage: help-text-sjis SOURCE_UTF8 OUTPUT"));
    const QString source = QFile::decodeName(argv[1]);
    const QString output = QFile::decodeName(argv[2]);

    const auto utf8 = readAll(source);
    if (!utf8) return fail(QStringLiteral("cannot read ") + source);

    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    const QString text = fromUtf8(*utf8);
    if (fromUtf8.hasError()) return fail(source + QStringLiteral(": not valid UTF-8"));

    // The program's own encoder, so the texts are written exactly as the
    // program would write them.
    const auto shiftJis = storage::toShiftJis(withCrLfLineEnds(text));
    if (!shiftJis) {
        return fail(source + QStringLiteral(": a character has no Shift-JIS form, or this Qt has "
                                            "no Shift_JIS codec"));
    }
    if (!writeAll(output, *shiftJis)) return fail(QStringLiteral("cannot write ") + output);
    return 0;
}
