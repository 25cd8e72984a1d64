// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QRgb>
#include <cstdint>
#include <optional>
#include <vector>

namespace assets {

// A picture as a GIF holds it: at most 256 palette entries, one byte per
// pixel, and optionally one entry that stands for "see-through".
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<QRgb> palette;  // opaque colours; the transparent entry, if any, is among them
    std::vector<std::uint8_t> pixels;  // row by row, width * height indices
    std::optional<int> transparentIndex;
};

// How painted anti-aliased edges become the hard edges a GIF can store.
struct Flattening {
    // Pixels at least half covered are kept and blended over this colour:
    // the colour the picture will usually lie on, so edges blend into it.
    QColor matte;
    // Whether pixels less than half covered become transparent; when false
    // the whole picture is blended over the matte and comes out opaque.
    bool keepTransparency = false;
};

// Reduces a painted picture to at most 256 entries (255 plus the transparent
// one when transparency is kept). Pictures with few colours keep them
// exactly; others are reduced by median cut, without dithering, because
// dither noise makes small text harder for children to read.
IndexedImage toIndexedImage(const QImage& painted, const Flattening& flattening);

}  // namespace assets
