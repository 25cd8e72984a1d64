// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include "domain/QuizChoice.h"

namespace domain {

// What a screen reader says for the program's controls, in the pupils' Japanese. Each name is
// made from what the screen itself shows (a row caption, a problem, a picture's file name), so a
// caption and its spoken name cannot drift apart.

// Spoken names carry no sign a speech dictionary cannot read ("－", "＝", "？", "＋", "×", "÷"):
// what a sign means is said in words.

// A kind row of the menu, as its operator button is named: "　＋　？？＋？くりあがり" is
// "たしざん　くりあがり　２けた たす １けた". A row that already names its kind in words
// ("　×　　かけ算") is named by those words.
QString kindName(const QString& rowCaption);

// A mix button lies over the kinds from first to last; it is named by that span and described
// by every kind it mixes.
QString mixName(const QString& firstKindName, const QString& lastKindName);
QString mixDescription(const QStringList& kindNames);

// What a pattern button does in the menu's mode.
QString patternDescription(domain::MenuMode mode);

// Digits in their full-width form, as the program writes numbers in its own texts.
QString wideDigits(const QString& text);

// A problem in words: "30", "－", "8" is "３０ ひく ８ は".
QString problemWords(const QString& left, const QString& op, const QString& right);

// An answer box by its problem, "２ かける ５ は　こたえ", and the answer typed so far after it.
QString answerBoxName(const QString& left, const QString& op, const QString& right,
                      const QString& answer);
// A right mark by its problem and answer: "２ かける ５ は １０　まる".
QString rightMarkName(const QString& left, const QString& op, const QString& right,
                      const QString& answer);

// A keypad key by its digit.
QString digitKeyName(int digit);

// A picture button or image by its picture file: "pas2t/はじめ.gif" is "はじめ".
QString pictureCaption(const QString& picturePath);

// A colour button by the colour it gives the background (0..6) or the problem bars (7..13).
QString colourButtonName(int index);
QString colourButtonDescription(int index);

// A name key by its kana; the blank key by what it enters.
QString nameKeyName(const QString& caption);

// One row of a top-10 list: place, name, time and score as the row shows them.
QString rankingRowName(const QString& place, const QString& name, const QString& minutes,
                       const QString& seconds, const QString& score);

// Descriptions of the buttons whose caption already names them.
inline const QString kAnswerBoxDescription =
    QStringLiteral("おすと　すうじの　キーが　でます。すうじを　うって　OKで　きめます");
inline const QString kKeypadOkName = QStringLiteral("OK");
inline const QString kKeypadOkDescription = QStringLiteral("こたえを　きめます");
inline const QString kStartDescription = QStringLiteral("テストを　はじめます");
inline const QString kGradeDescription = QStringLiteral("こたえあわせを　します");
inline const QString kHelpDescription =
    QStringLiteral("せつめいを　だします。もう　いちど　おすと　けします");
inline const QString kToMenuDescription = QStringLiteral("メニューに　もどります");
inline const QString kNameOkDescription = QStringLiteral("なまえを　きめて　のこします");
inline const QString kClearNameDescription = QStringLiteral("なまえを　けして　やりなおします");
inline const QString kBackToQuizDescription = QStringLiteral("テストの　がめんに　もどります");
inline const QString kEraseDescription = QStringLiteral("この　トップ１０を　すべて　けします");
inline const QString kQuizModeDescription =
    QStringLiteral("もんだいを　えらぶと　テストが　はじまるように　します");
inline const QString kDataModeDescription =
    QStringLiteral("もんだいを　えらぶと　トップ１０が　でるように　します");
inline const QString kLayoutDescription = QStringLiteral("つぎに　ひらく　がめんの　おおきさ");
inline const QString kEndDescription = QStringLiteral("プログラムを　おわります");
inline const QString kTimeDescription = QStringLiteral("テストの　じかん");

}  // namespace domain
