// SPDX-License-Identifier: GPL-3.0-or-later

#include "domain/AccessibleNames.h"

#include <array>

namespace accessible {

namespace {

constexpr QChar kWideSpace = QChar(0x3000);
const QString kGap = QString(kWideSpace);

struct KindWord {
    QChar sign;
    QString word;
};
const std::array<KindWord, 4> kKindWords = {{{QChar(0xFF0B), QStringLiteral("たしざん")},
                                             {QChar(0xFF0D), QStringLiteral("ひきざん")},
                                             {QChar(0x00D7), QStringLiteral("かけざん")},
                                             {QChar(0x00F7), QStringLiteral("わりざん")}}};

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
    const QString shape = trimmedWide(caption.mid(1));
    for (const KindWord& kind : kKindWords) {
        if (kind.sign != sign) continue;
        // "かけ算" already says what the row is; "？？＋？" needs its kind in words before it.
        return shape.contains(sign) ? kind.word + kGap + shape : shape;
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

QString wideDigits(const QString& text) {
    QString wide = text;
    for (QChar& c : wide) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            c = QChar(0xFF10 + (c.unicode() - u'0'));
        }
    }
    return wide;
}

QString answerBoxName(const QString& left, const QString& op, const QString& right,
                      const QString& answer) {
    QString name = wideDigits(left) + op + wideDigits(right) + QStringLiteral("＝　こたえ");
    if (!answer.isEmpty()) name += kGap + wideDigits(answer);
    return name;
}

QString rightMarkName(const QString& left, const QString& op, const QString& right,
                      const QString& answer) {
    return wideDigits(left) + op + wideDigits(right) + QStringLiteral("＝") + wideDigits(answer) +
           QStringLiteral("　まる");
}

QString digitKeyName(int digit) { return wideDigits(QString::number(digit)); }

QString pictureCaption(const QString& picturePath) {
    QString name = picturePath.section(QLatin1Char('/'), -1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0) name.truncate(dot);
    return name;
}

QString colourButtonName(int index) {
    if (index < 0 || index >= static_cast<int>(kColourWords.size())) return {};
    const QString& word = kColourWords[static_cast<std::size_t>(index)];
    return (index < kBackgroundButtons ? QStringLiteral("はいけいの　いろ　")
                                       : QStringLiteral("もんだいの　いろ　")) +
           word;
}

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

}  // namespace accessible
