// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace storage {

// Help texts fill small labels; reading stops after this many bytes, items
// and characters, so a damaged or huge file can never stall a screen.
inline constexpr qint64 kMaxHelpTextBytes = 16 * 1024;
inline constexpr int kHelpItemsKept = 64;
inline constexpr int kHelpItemCharsKept = 256;

// Splits Shift-JIS help text into its items: an item ends at a line end
// (CR LF, LF or CR) or at an ASCII comma, and its leading ASCII spaces are
// dropped. An empty line is an empty item; the line end after the last item
// adds none. Invalid bytes are shown as U+FFFD.
QStringList splitHelpItems(const QByteArray& bytes);

// The items of a help file, read up to kMaxHelpTextBytes; none when the file
// is missing, cannot be read or is not a plain file (a pipe could wait for
// ever).
QStringList readHelpItems(const QString& path);

// The text a help label shows: every item on a line of its own, each after
// a line break, so the first line is empty.
QString helpLabelText(const QStringList& items);

}  // namespace storage
