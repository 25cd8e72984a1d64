// SPDX-License-Identifier: GPL-3.0-or-later

#include "IndexedImage.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_map>

namespace assets {

namespace {

// 256 is the largest GIF colour table; 128 of 255 alpha is the half-covered threshold for becoming
// transparent.
constexpr int kMaxEntries = 256;
constexpr int kHalfCovered = 128;

// One distinct opaque colour and the number of pixels that have it.
struct ColourCount {
    QRgb colour;
    long long count;
};

using Histogram = std::vector<ColourCount>;

// 0 is red, 1 is green, and any other value is blue.
int channel(QRgb colour, int which) {
    switch (which) {
        case 0:
            return qRed(colour);
        case 1:
            return qGreen(colour);
        default:
            return qBlue(colour);
    }
}

// The opaque colour a premultiplied pixel shows when laid over the matte.
QRgb blendOver(QRgb premultiplied, QColor matte) {
    // The painted channels are already scaled by alpha, so only the matte's share is added,
    // rounded: red at alpha 128, premultiplied (128, 0, 0), over white gives (255, 127, 127). The
    // clamp caps sums at 255.
    const int uncovered = 255 - qAlpha(premultiplied);
    auto mix = [uncovered](int painted, int below) {
        return std::clamp(painted + (below * uncovered + 127) / 255, 0, 255);
    };
    return qRgb(mix(qRed(premultiplied), matte.red()), mix(qGreen(premultiplied), matte.green()),
                mix(qBlue(premultiplied), matte.blue()));
}

// Each pixel as an opaque colour, or nullopt where it is to be transparent.
std::vector<std::optional<QRgb>> flatten(const QImage& painted, const Flattening& flattening) {
    // Premultiplied ARGB32 makes each scanline a row of QRgb words and matches what blendOver
    // expects.
    const QImage image = painted.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    std::vector<std::optional<QRgb>> result;
    result.reserve(static_cast<size_t>(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            // With keepTransparency false, even fully transparent pixels are blended and come out
            // as the matte colour.
            if (flattening.keepTransparency && qAlpha(pixel) < kHalfCovered) {
                result.emplace_back(std::nullopt);
            } else {
                result.emplace_back(blendOver(pixel, flattening.matte));
            }
        }
    }
    return result;
}

// Only opaque pixels are counted; transparent ones get their own entry later.
Histogram histogramOf(const std::vector<std::optional<QRgb>>& pixels) {
    std::unordered_map<QRgb, long long> counts;
    for (const auto& pixel : pixels) {
        if (pixel) ++counts[*pixel];
    }
    Histogram histogram;
    histogram.reserve(counts.size());
    for (const auto& [colour, count] : counts) histogram.push_back({colour, count});
    // Hash order is not stable between runs; sorting keeps the pictures
    // byte-for-byte the same from one build to the next.
    std::sort(histogram.begin(), histogram.end(),
              [](const ColourCount& a, const ColourCount& b) { return a.colour < b.colour; });
    return histogram;
}

struct Spread {
    int channel;
    int range;
};

// The strict comparison lets ties go to the earlier channel, red before green before blue.
Spread widestChannel(const Histogram& box) {
    Spread widest{0, -1};
    for (int c = 0; c < 3; ++c) {
        int low = 255;
        int high = 0;
        for (const auto& entry : box) {
            low = std::min(low, channel(entry.colour, c));
            high = std::max(high, channel(entry.colour, c));
        }
        if (high - low > widest.range) widest = {c, high - low};
    }
    return widest;
}

// Splits a box of at least two colours at the weighted median of its widest channel.
std::pair<Histogram, Histogram> splitBox(Histogram box) {
    // The cut starts at 1 and stays below size − 1, so each half keeps at least one colour. With
    // counts 5, 1, 1, 1 (half of 8 is 4) the cut stays at 1, giving {5} and {1, 1, 1}; with 1, 1,
    // 1, 5 it reaches 3, giving {1, 1, 1} and {5}.
    const int c = widestChannel(box).channel;
    std::stable_sort(box.begin(), box.end(), [c](const ColourCount& a, const ColourCount& b) {
        return channel(a.colour, c) < channel(b.colour, c);
    });
    long long total = 0;
    for (const auto& entry : box) total += entry.count;
    long long seen = 0;
    size_t cut = 1;
    while (cut < box.size() - 1 && (seen += box[cut - 1].count) < total / 2) ++cut;
    return {Histogram(box.begin(), box.begin() + static_cast<long>(cut)),
            Histogram(box.begin() + static_cast<long>(cut), box.end())};
}

// A count-weighted mean per channel, rounded half up; every box holds at least one colour with a
// count of one or more, so total is never zero.
QRgb averageColour(const Histogram& box) {
    std::array<long long, 3> sums{};
    long long total = 0;
    for (const auto& entry : box) {
        for (int c = 0; c < 3; ++c) sums[c] += channel(entry.colour, c) * entry.count;
        total += entry.count;
    }
    auto mean = [total](long long sum) { return static_cast<int>((sum + total / 2) / total); };
    return qRgb(mean(sums[0]), mean(sums[1]), mean(sums[2]));
}

// Each round splits the box with the widest channel range, the first one on ties. Distinct colours
// in one box always give a range above zero, so a widest box of a single colour means that no box
// can be split further.
std::vector<QRgb> medianCut(const Histogram& histogram, int maxColours) {
    std::vector<Histogram> boxes{histogram};
    while (static_cast<int>(boxes.size()) < maxColours) {
        auto widest =
            std::max_element(boxes.begin(), boxes.end(), [](const auto& a, const auto& b) {
                return widestChannel(a).range < widestChannel(b).range;
            });
        if (widest->size() < 2) break;
        // splitBox takes its box by value; the moved-from slot is refilled with the low half, and
        // the high half is appended.
        auto [low, high] = splitBox(std::move(*widest));
        *widest = std::move(low);
        boxes.push_back(std::move(high));
    }
    std::vector<QRgb> palette;
    for (const auto& box : boxes) palette.push_back(averageColour(box));
    return palette;
}

// Squared RGB distance; the largest is 3 × 255² = 195075, which fits an int.
int distance(QRgb a, QRgb b) {
    int sum = 0;
    for (int c = 0; c < 3; ++c) {
        const int d = channel(a, c) - channel(b, c);
        sum += d * d;
    }
    return sum;
}

// The closest of the first `candidates` entries: the transparent entry, kept
// last, must never stand in for a visible colour.
int nearestEntry(const std::vector<QRgb>& palette, int candidates, QRgb colour) {
    // Ties keep the earlier entry, because only a strictly smaller distance replaces it.
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < candidates; ++i) {
        const int d = distance(palette[i], colour);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// When the colours fit, they are kept exactly, in the histogram's sorted order: 40 colours with
// room for 255 give 40 entries.
std::vector<QRgb> paletteFor(const Histogram& histogram, int maxColours) {
    if (static_cast<int>(histogram.size()) <= maxColours) {
        std::vector<QRgb> exact;
        for (const auto& entry : histogram) exact.push_back(entry.colour);
        return exact;
    }
    return medianCut(histogram, maxColours);
}

}  // namespace

IndexedImage toIndexedImage(const QImage& painted, const Flattening& flattening) {
    const auto pixels = flatten(painted, flattening);
    const bool anyTransparent =
        std::any_of(pixels.begin(), pixels.end(), [](const auto& p) { return !p.has_value(); });

    IndexedImage indexed;
    indexed.width = painted.width();
    indexed.height = painted.height();
    // One entry fewer when something is transparent, so the transparent entry can be appended as
    // the last one without passing 256.
    indexed.palette =
        paletteFor(histogramOf(pixels), anyTransparent ? kMaxEntries - 1 : kMaxEntries);
    // Counted before the transparent entry is appended, so nearestEntry searches only the visible
    // colours.
    const int opaqueEntries = static_cast<int>(indexed.palette.size());
    if (anyTransparent) {
        // The transparent entry still needs a colour: the matte, so a viewer
        // that ignores transparency shows the picture on its usual ground.
        indexed.transparentIndex = static_cast<int>(indexed.palette.size());
        indexed.palette.push_back(flattening.matte.rgb());
    }

    // Caches each distinct colour's entry, so the palette is searched once per colour rather than
    // once per pixel; with an exact palette the nearest entry is the colour's own.
    std::unordered_map<QRgb, std::uint8_t> entryOf;
    indexed.pixels.reserve(pixels.size());
    for (const auto& pixel : pixels) {
        if (!pixel) {
            // Set whenever a pixel is nullopt, because anyTransparent was then true.
            indexed.pixels.push_back(static_cast<std::uint8_t>(*indexed.transparentIndex));
            continue;
        }
        auto found = entryOf.find(*pixel);
        if (found == entryOf.end()) {
            const auto entry =
                static_cast<std::uint8_t>(nearestEntry(indexed.palette, opaqueEntries, *pixel));
            found = entryOf.emplace(*pixel, entry).first;
        }
        indexed.pixels.push_back(found->second);
    }
    return indexed;
}

}  // namespace assets
