// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QString>
#include <vector>

#include "IndexedImage.h"

namespace assets {

// One picture of the program folder's pas2t/, as painted, with how its soft
// edges are to be flattened for the GIF.
struct Picture {
    QString fileName;
    QImage image;
    Flattening flattening;
};

// The sizes the screens are laid out for, in pixels (15 twips each).
inline constexpr QSize kKeySize{40, 40};         // keypad digit keys, 612 × 612 twips
inline constexpr QSize kOkKeySize{96, 40};       // the keypad's OK key, 1452 × 612
inline constexpr QSize kBigButtonSize{104, 40};  // start and grade buttons, 1572 × 615
// The mark of a right answer lies at the top of its row bar and is as tall
// as most of the bar, so the ring goes round the answer text, which stands
// lower in the bar than the mark's top.
inline constexpr QSize kMarkSize{81, 64};
inline constexpr QSize kLargeMarkSize{101, 80};  // the same mark, 1.25 times, for 1024×768
inline constexpr QSize kScoreSize{260, 120};     // below the board, beside the button panel

std::vector<Picture> keypadPictures();  // 00.gif … 99.gif and ＯＫ１.gif
std::vector<Picture> buttonPictures();  // はじめ.gif, さいてん.gif, もういちど.gif
std::vector<Picture> markPictures();    // まる.gif, まる２.gif
std::vector<Picture> scorePictures();   // 0点.gif … 100点.gif

// Every picture, painted at the given number of image pixels per screen
// pixel; at 2 the file names carry "@2x" before their extension.
std::vector<Picture> allPictures(int scale = 1);

// "まる.gif" becomes "まる@2x.gif" at scale 2; scale 1 keeps the name.
QString scaledFileName(const QString& fileName, int scale);

}  // namespace assets
