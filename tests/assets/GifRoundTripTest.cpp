// SPDX-License-Identifier: GPL-3.0-or-later

// Pictures written by the build's GIF writer, read back the way the program
// reads them (QImage), must show what was painted.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>

#include "GifFile.h"
#include "IndexedImage.h"

namespace {

using assets::Flattening;

// Flattens to an indexed image, writes it as a GIF into a throwaway folder and reads it back with
// the format named; the ARGB32 conversion makes pixel() carry alpha for comparison. EXPECT rather
// than ASSERT lets a failed write still return an image for the caller's checks.
QImage writeAndReadBack(const QImage& painted, const Flattening& flattening,
                        const QString& name = QStringLiteral("picture.gif")) {
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    const QString error = assets::writeGif(assets::toIndexedImage(painted, flattening), path);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    QImage readBack(path, "GIF");
    EXPECT_FALSE(readBack.isNull());
    return readBack.convertToFormat(QImage::Format_ARGB32);
}

// Starts fully transparent, so any pixel left unpainted reads back with alpha 0.
QImage canvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// Alpha is ignored; the result is the largest per-channel gap, e.g. qRgb(10,20,30) against
// qRgb(12,17,30) gives 3.
int largestChannelError(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

TEST(GifRoundTrip, PictureOfFewColoursComesBackExactly) {
    QImage painted = canvas(7, 5);
    // Four colours fit any GIF palette, so no reduction is needed and the round trip must be
    // exact; (x+y)%4 puts all four in every row.
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 96, 96), qRgb(255, 255, 255), qRgb(1, 2, 3)};
    for (int y = 0; y < painted.height(); ++y) {
        for (int x = 0; x < painted.width(); ++x) painted.setPixel(x, y, colours[(x + y) % 4]);
    }
    // Every painted pixel is opaque, so the matte never shows and alpha comes back 255.
    const QImage back = writeAndReadBack(painted, Flattening{Qt::black, false});
    ASSERT_EQ(back.size(), painted.size());
    for (int y = 0; y < painted.height(); ++y) {
        for (int x = 0; x < painted.width(); ++x) {
            EXPECT_EQ(back.pixel(x, y), painted.pixel(x, y)) << x << "," << y;
        }
    }
}

// A pixel at least half covered stays, blended over the matte; a less covered one
// is see-through; without kept transparency nothing is see-through.
TEST(GifRoundTrip, CoverageDecidesTransparency) {
    struct Case {
        int alpha;
        bool keepTransparency;
        bool expectTransparent;
    };
    // The cases bracket the half-coverage line, 127 transparent and 128 kept, and show that
    // without kept transparency even alpha 0 comes back opaque.
    const Case cases[] = {{0, true, true},    {127, true, true}, {128, true, false},
                          {255, true, false}, {0, false, false}, {100, false, false}};
    const QColor painted(200, 0, 0);
    const QColor matte(0, 100, 200);
    for (const Case& c : cases) {
        QImage image = canvas(3, 3);
        // Every pixel gets the same colour, so the centre pixel stands for the whole image.
        image.fill(QColor(painted.red(), painted.green(), painted.blue(), c.alpha));
        const QRgb back =
            writeAndReadBack(image, Flattening{matte, c.keepTransparency}).pixel(1, 1);
        SCOPED_TRACE(testing::Message() << "alpha " << c.alpha << " keep " << c.keepTransparency);
        if (c.expectTransparent) {
            EXPECT_EQ(qAlpha(back), 0);
            continue;
        }
        EXPECT_EQ(qAlpha(back), 255);
        // For alpha 128, cover is about 0.502: red 200*0.502 = 100.4, green 100*0.498 = 49.8 and
        // blue 200*0.498 = 99.6, which qRgb's int parameters truncate to 100, 49 and 99; the
        // tolerance of 1 absorbs the writer rounding differently. For alpha 0 without kept
        // transparency the expected colour is the matte itself.
        const double cover = c.alpha / 255.0;
        const QRgb expected = qRgb(painted.red() * cover + matte.red() * (1 - cover),
                                   painted.green() * cover + matte.green() * (1 - cover),
                                   painted.blue() * cover + matte.blue() * (1 - cover));
        EXPECT_LE(largestChannelError(back, expected), 1);
    }
}

// 4096 colours must be reduced to fit a GIF, and stay close to what was painted,
// while the transparent part stays transparent.
TEST(GifRoundTrip, PictureOfManyColoursStaysClose) {
    // Only the top 64 rows are painted; rows 64 to 79 stay transparent to check that transparency
    // survives colour reduction.
    QImage painted = canvas(64, 80);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Red follows x and green follows y, each 0 to 252 in steps of 4, and blue is the 8×8
            // block index times 4, so all 64×64 = 4096 pixels differ, far beyond a GIF's 256
            // palette entries.
            painted.setPixel(x, y, qRgb(x * 4, y * 4, ((x / 8) + (y / 8) * 8) * 4));
        }
    }
    const QImage back = writeAndReadBack(painted, Flattening{Qt::black, true});
    long long errorSum = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 64; ++x) {
            if (y >= 64) {
                EXPECT_EQ(qAlpha(back.pixel(x, y)), 0);
                continue;
            }
            const int error = largestChannelError(back.pixel(x, y), painted.pixel(x, y));
            EXPECT_LE(error, 32) << x << "," << y;
            errorSum += error;
        }
    }
    // The mean error, by integer division over the 4096 painted pixels, must stay at most 8, while
    // each single pixel may be off by up to 32.
    EXPECT_LE(errorSum / (64 * 64), 8);
}

TEST(GifRoundTrip, JapaneseFileNameAndRepeatableBytes) {
    QImage painted = canvas(20, 10);
    for (int x = 0; x < 20; ++x) painted.setPixel(x, x % 10, qRgb(x * 12, 255 - x * 12, 90));
    QTemporaryDir folder;
    const Flattening flattening{QColor(16, 112, 112), true};
    const QString first = folder.filePath(QStringLiteral("まる.gif"));
    const QString second = folder.filePath(QStringLiteral("まる２.gif"));
    // The two writes build their indexed images separately and use non-ASCII file names; equal
    // bytes below show the output depends on the picture alone.
    ASSERT_TRUE(assets::writeGif(assets::toIndexedImage(painted, flattening), first).isEmpty());
    ASSERT_TRUE(assets::writeGif(assets::toIndexedImage(painted, flattening), second).isEmpty());
    QFile a(first);
    QFile b(second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QByteArray bytes = a.readAll();
    EXPECT_TRUE(bytes.startsWith("GIF89a"));
    // A rebuild must not change a picture that did not change.
    EXPECT_EQ(bytes, b.readAll());
}

TEST(GifRoundTrip, UnwritableFolderIsReported) {
    QImage painted = canvas(2, 2);
    // A folder that cannot be written must be reported as a non-empty error string.
    const QString error = assets::writeGif(assets::toIndexedImage(painted, Flattening{}),
                                           QStringLiteral("/nonexistent-folder/x.gif"));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
