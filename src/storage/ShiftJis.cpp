// SPDX-License-Identifier: GPL-3.0-or-later

#include "storage/ShiftJis.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace storage {

namespace {

constexpr const char* kCodecName = "Shift_JIS";

bool isLeadByte(uchar b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool isTrailByte(uchar b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// Bytes of the character that starts at i: a lead byte takes a trail byte
// with it, anything else stands alone.
qsizetype characterLength(const QByteArray& bytes, qsizetype i) {
    const bool pair = i + 1 < bytes.size() && isLeadByte(static_cast<uchar>(bytes[i])) &&
                      isTrailByte(static_cast<uchar>(bytes[i + 1]));
    return pair ? 2 : 1;
}

}  // namespace

std::optional<QByteArray> toShiftJis(const QString& text) {
    // Nothing to convert: the empty names of a new list, written at a first start, need no
    // converter (opening one loads the conversion tables).
    if (text.isEmpty()) return QByteArray();
    QStringEncoder encoder(kCodecName, QStringConverter::Flag::Stateless);
    if (!encoder.isValid()) return std::nullopt;
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) return std::nullopt;
    // Some encoders replace what they cannot hold with '?' without an error;
    // a round trip tells.
    if (fromShiftJis(bytes) != text) return std::nullopt;
    return bytes;
}

std::optional<QString> fromShiftJis(const QByteArray& bytes) {
    QStringDecoder decoder(kCodecName, QStringConverter::Flag::Stateless);
    if (!decoder.isValid()) return std::nullopt;
    QString text = decoder.decode(bytes);
    if (decoder.hasError() || text.contains(QChar::ReplacementCharacter)) return std::nullopt;
    return text;
}

QString fromShiftJisLenient(const QByteArray& bytes) {
    QStringDecoder decoder(kCodecName, QStringConverter::Flag::Stateless);
    if (!decoder.isValid()) return QString::fromLatin1(bytes);
    QString text = decoder.decode(bytes);
    if (!decoder.hasError()) return text;
    // The converter marks what it cannot decode with U+001A, a control
    // character that shows as nothing, and drops a cut-off lead byte; so
    // decode character by character and mark each bad one with U+FFFD.
    text.clear();
    // (The converter's error flag stays set once raised, so each character
    // is judged by what it decodes to.)
    constexpr char16_t kSubstitute = 0x1A;
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype length = characterLength(bytes, i);
        const QByteArray unit = bytes.mid(i, length);
        const QString character = decoder.decode(unit);
        const bool bad = character.size() != 1 ||
                         (character[0] == QChar(kSubstitute) && unit != QByteArray(1, '\x1a'));
        text += bad ? QString(QChar::ReplacementCharacter) : character;
        i += length;
    }
    return text;
}

}  // namespace storage
