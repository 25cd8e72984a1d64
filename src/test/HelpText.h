#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "layout/Twips.h"

namespace testscreen {

// A help text fills a small label; what lies beyond these bounds could never be read there, and
// a damaged file must not keep the screen busy.
inline constexpr qint64 kHelpBytesRead = 16 * 1024;
inline constexpr int kHelpItemsKept = 64;
inline constexpr int kHelpItemCharsKept = 256;

// The help text file of a stage: 1 no test yet, 2 the board, 3 typing an answer.
QString helpFilePath(int hintStage);

// The items of a help text in Shift-JIS: a line end (CR LF, LF or CR) or an ASCII comma ends an
// item; blanks at the ends of an item are dropped. Bytes that are not Shift-JIS show as U+FFFD.
QStringList helpItems(const QByteArray& bytes);

// Each item on a line of its own, after a line break; so the text begins with an empty line.
QString helpTextOf(const QStringList& items);

// The help text of a file; a missing or unreadable file gives an empty text.
QString readHelpText(const QString& path);

// Where the help text lies at a stage, in design twips: away from what the pupil is using.
struct HintPlacement {
    layout::TwipRect helpText;
    bool withHelpLine = false;  // the help line at the top of the screen, at stage 2
};
HintPlacement hintPlacement(int hintStage, int selectedSlot);

inline constexpr layout::TwipRect kHelpLineRect = {2000, 300, 4500, 250};
QString helpLineText();

}  // namespace testscreen
