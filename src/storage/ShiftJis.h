// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace storage {

// Names and help texts are stored in the Japanese Windows code page.

// Encodes text in Shift-JIS. Characters that Shift-JIS cannot hold give
// nothing: such a name is never written.
std::optional<QByteArray> toShiftJis(const QString& text);

// Decodes Shift-JIS; a byte sequence that is not Shift-JIS gives nothing.
std::optional<QString> fromShiftJis(const QByteArray& bytes);

// Decodes Shift-JIS for showing: invalid sequences become U+FFFD.
QString fromShiftJisLenient(const QByteArray& bytes);

}  // namespace storage
