// SPDX-License-Identifier: GPL-3.0-or-later

#include "domain/AccessibleNames.h"

#include <array>

namespace domain {

namespace {

// The ideographic space separates spoken words; kGap is this space alone, and trimmedWide strips
// it along with ordinary whitespace.
constexpr QChar kWideSpace = QChar(0x3000);
const QString kGap = QString(kWideSpace);

// Speech dictionaries read none of the signs ("－", "＝", "？"...): every
// spoken name says them in words.
struct KindWord {
    QChar sign;
    QString word;  // the kind
    QString verb;  // the sign read inside a problem
};
// verbFor reads entries 0 and 1 as the verbs for ASCII "+" and "-", so the order of the first two
// entries must stay.
const std::array<KindWord, 4> kKindWords = {
    {{QChar(0xFF0B), QStringLiteral("たしざん"), QStringLiteral("たす")},
     {QChar(0xFF0D), QStringLiteral("ひきざん"), QStringLiteral("ひく")},
     {QChar(0x00D7), QStringLiteral("かけざん"), QStringLiteral("かける")},
     {QChar(0x00F7), QStringLiteral("わりざん"), QStringLiteral("わる")}}};
const QString kCarryWord = QStringLiteral("くりあがり");
const QString kBorrowWord = QStringLiteral("くりさがり");

// A number's shape in a row caption, in words: "？" one digit, "？？" two
// digits, "？０" whole tens, "？？０" whole tens over a hundred.
QString operandWords(const QString& shape) {
    const QChar any(0xFF1F);
    const QChar zero(0xFF10);
    const qsizetype digits = shape.size();
    if (digits == 0) return {};
    if (shape.endsWith(zero) && digits == 2) return QStringLiteral("なんじゅう");
    if (shape.endsWith(zero) && digits == 3) return QStringLiteral("ひゃく　なんじゅう");
    if (shape.count(any) == digits)
        return wideDigits(QString::number(digits)) + QStringLiteral("けた");
    return shape;
}

// The sign between two numbers in words; an unknown sign is kept.
QString verbFor(const QString& op) {
    // The wide signs in the table are matched first, then the ASCII plus and minus. A sign outside
    // both is returned as written.
    for (const KindWord& kind : kKindWords) {
        if (op == QString(kind.sign)) return kind.verb;
    }
    if (op == QStringLiteral("+")) return kKindWords[0].verb;
    if (op == QStringLiteral("-")) return kKindWords[1].verb;
    return op;
}

const QString kEquals = QStringLiteral("は");

QString trimmedWide(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && (text[first] == kWideSpace || text[first].isSpace())) ++first;
    while (last > first && (text[last - 1] == kWideSpace || text[last - 1].isSpace())) --last;
    return text.mid(first, last - first);
}

// The colour words, by button: the left column sets the window, the right column the bars.
const std::array<QString, 14> kColourWords = {
    QStringLiteral("うすい　みどり"), QStringLiteral("ピンク"),     QStringLiteral("うすい　あお"),
    QStringLiteral("あおみどり"),     QStringLiteral("むらさき"),   QStringLiteral("きいろ"),
    QStringLiteral("はいいろ"),       QStringLiteral("みどり"),     QStringLiteral("あか"),
    QStringLiteral("あお"),           QStringLiteral("あおみどり"), QStringLiteral("むらさき"),
    QStringLiteral("きいろ"),         QStringLiteral("はいいろ")};
constexpr int kBackgroundButtons = 7;

}  // namespace

QString kindName(const QString& rowCaption) {
    const QString caption = trimmedWide(rowCaption);
    if (caption.isEmpty()) return caption;
    const QChar sign = caption[0];
    QString shape = trimmedWide(caption.mid(1));
    for (const KindWord& kind : kKindWords) {
        if (kind.sign != sign) continue;
        // "かけ算" already says what the row is in words.
        if (!shape.contains(sign)) return shape;
        // "？？＋？くりあがり": the kind, whether it carries, then the numbers' shapes in words.
        QString carry;
        // Each of the two words is tested. The one the shape ends with is moved into carry with
        // its gap, so it is spoken after the kind and not inside a number.
        for (const QString& word : {kCarryWord, kBorrowWord}) {
            if (shape.endsWith(word)) {
                carry = kGap + word;
                shape.chop(word.size());
            }
        }
        // The sign is searched again after the chop. Its first occurrence in the shape splits the
        // left number's shape from the right one's.
        const qsizetype at = shape.indexOf(sign);
        return kind.word + carry + kGap + operandWords(shape.left(at)) + QLatin1Char(' ') +
               kind.verb + QLatin1Char(' ') + operandWords(shape.mid(at + 1));
    }
    return caption;
}

QString mixName(const QString& firstKindName, const QString& lastKindName) {
    return QStringLiteral("まぜる　") + firstKindName + QStringLiteral("　から　") + lastKindName;
}

QString mixDescription(const QStringList& kindNames) {
    return kindNames.join(QStringLiteral("、")) + QStringLiteral("　を　まぜた　もんだい");
}

QString patternDescription(domain::MenuMode mode) {
    return mode == domain::MenuMode::Data
               ? QStringLiteral("おすと　この　もんだいの　トップ１０が　でます")
               : QStringLiteral("おすと　この　もんだいの　テストが　はじまります");
}

// Only ASCII digits are shifted, by their distance from '0' onto the full-width digits, so "12"
// becomes "１２". Every other character is kept.
QString wideDigits(const QString& text) {
    QString wide = text;
    for (QChar& c : wide) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            c = QChar(0xFF10 + (c.unicode() - u'0'));
        }
    }
    return wide;
}

// For example, ("3", "+", "4") gives "３ たす ４ は". Either operand may hold several digits.
QString problemWords(const QString& left, const QString& op, const QString& right) {
    return wideDigits(left) + QLatin1Char(' ') + verbFor(op) + QLatin1Char(' ') +
           wideDigits(right) + QLatin1Char(' ') + kEquals;
}

QString answerBoxName(const QString& left, const QString& op, const QString& right,
                      const QString& answer) {
    // While the box is empty the name ends at "こたえ", so no digits are spoken.
    QString name = problemWords(left, op, right) + QStringLiteral("　こたえ");
    if (!answer.isEmpty()) name += kGap + wideDigits(answer);
    return name;
}

QString rightMarkName(const QString& left, const QString& op, const QString& right,
                      const QString& answer) {
    return problemWords(left, op, right) + QLatin1Char(' ') + wideDigits(answer) +
           QStringLiteral("　まる");
}

QString digitKeyName(int digit) { return wideDigits(QString::number(digit)); }

// The path is split on '/' only, and the last extension is dropped: "img/sakura.png" gives
// "sakura". A name that starts with its only dot, such as ".png", is kept whole because dot must
// be above 0.
QString pictureCaption(const QString& picturePath) {
    QString name = picturePath.section(QLatin1Char('/'), -1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0) name.truncate(dot);
    return name;
}

// Indices 0 to 6 name background colours and 7 to 13 name problem colours. Any index outside 0 to
// 13 gives an empty name.
QString colourButtonName(int index) {
    if (index < 0 || index >= static_cast<int>(kColourWords.size())) return {};
    const QString& word = kColourWords[static_cast<std::size_t>(index)];
    return (index < kBackgroundButtons ? QStringLiteral("はいけいの　いろ　")
                                       : QStringLiteral("もんだいの　いろ　")) +
           word;
}

// This has no range check: any index from 7 upward, or below 0, gets a description.
QString colourButtonDescription(int index) {
    return index < kBackgroundButtons ? QStringLiteral("がめんの　いろを　かえます")
                                      : QStringLiteral("もんだいの　いろを　かえます");
}

QString nameKeyName(const QString& caption) {
    return caption.isEmpty() ? QStringLiteral("くうはく") : caption;
}

QString rankingRowName(const QString& place, const QString& name, const QString& minutes,
                       const QString& seconds, const QString& score) {
    QString row = place + QStringLiteral("ばん");
    if (name.isEmpty() && score.isEmpty()) return row + QStringLiteral("　まだ　ありません");
    if (!name.isEmpty()) row += kGap + name;
    if (!score.isEmpty()) {
        row += kGap + minutes + QStringLiteral("分") + seconds + QStringLiteral("秒") + kGap +
               score + QStringLiteral("点");
    }
    return row;
}

}  // namespace domain
