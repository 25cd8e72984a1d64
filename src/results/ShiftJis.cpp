/*
 * Converts between QString and Shift_JIS bytes through Qt's stateless converters. toShiftJis and
 * fromShiftJis return nothing on any loss. fromShiftJisLenient always returns text, falling back
 * to Latin-1 when the codec is unavailable.
 */
#include "results/ShiftJis.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace results {

namespace {
constexpr const char* kCodecName = "Shift_JIS";
}

std::optional<QByteArray> toShiftJis(const QString& text) {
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
    // A replacement character is treated as a failure even when the decoder reports no error.
    if (decoder.hasError() || text.contains(QChar::ReplacementCharacter)) return std::nullopt;
    return text;
}

QString fromShiftJisLenient(const QByteArray& bytes) {
    QStringDecoder decoder(kCodecName, QStringConverter::Flag::Stateless);
    if (!decoder.isValid()) return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

}  // namespace results
