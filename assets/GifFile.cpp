// SPDX-License-Identifier: GPL-3.0-or-later

#include "GifFile.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <QFile>
#include <memory>
#include <vector>

namespace assets {

namespace {

// giflib only accepts colour tables whose size is a power of two.
int paddedPaletteSize(size_t entries) {
    // Starts at 2 and doubles until the size holds every entry: 5 entries give 2, 4, then 8; 1
    // entry gives 2; 256 gives 256.
    int size = 2;
    while (static_cast<size_t>(size) < entries) size *= 2;
    return size;
}

// Frees the colour table through giflib when the ColorMap leaves scope, so every return path of
// writeGif releases it.
struct ColorMapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColorMap = std::unique_ptr<ColorMapObject, ColorMapDeleter>;

// Entries past the palette are padded with black and alpha is dropped; a 3-colour palette becomes
// a 4-entry table whose last entry is black. A null map from GifMakeMapObject is passed on for
// writeGif to report.
ColorMap colourMapOf(const IndexedImage& image) {
    const int size = paddedPaletteSize(image.palette.size());
    std::vector<GifColorType> colours(static_cast<size_t>(size), GifColorType{0, 0, 0});
    for (size_t i = 0; i < image.palette.size(); ++i) {
        const QRgb c = image.palette[i];
        colours[i] =
            GifColorType{static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
                         static_cast<GifByteType>(qBlue(c))};
    }
    return ColorMap(GifMakeMapObject(size, colours.data()));
}

// Gives "step: message", falling back to the numeric code when GifErrorString has no text for it.
QString gifError(const char* step, int code) {
    const char* text = GifErrorString(code);
    return QStringLiteral("%1: %2").arg(QLatin1String(step),
                                        text ? QString::fromUtf8(text) : QString::number(code));
}

// The Graphics Control Block is turned into its 4-byte extension and must be written before the
// image descriptor, because it applies to the image that follows it.
bool putTransparency(GifFileType* gif, int transparentIndex) {
    GraphicsControlBlock block{};
    block.DisposalMode = DISPOSAL_UNSPECIFIED;
    block.UserInputFlag = false;
    block.DelayTime = 0;
    block.TransparentColor = transparentIndex;
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&block, extension);
    return EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) ==
           GIF_OK;
}

// The image covers the whole screen from 0,0, is not interlaced, and has no local table, so the
// global table applies. Each row is copied into a mutable buffer because EGifPutLine takes a
// non-const pointer while the image is const.
bool putPixels(GifFileType* gif, const IndexedImage& image) {
    if (EGifPutImageDesc(gif, 0, 0, image.width, image.height, false, nullptr) != GIF_OK) {
        return false;
    }
    std::vector<GifPixelType> row(static_cast<size_t>(image.width));
    for (int y = 0; y < image.height; ++y) {
        const auto* start = image.pixels.data() + static_cast<size_t>(y) * image.width;
        row.assign(start, start + image.width);
        if (EGifPutLine(gif, row.data(), image.width) != GIF_OK) return false;
    }
    return true;
}

}  // namespace

// The palette must have 1 to 256 entries, and there must be one index per pixel: a 3×2 picture
// needs exactly 6.
QString writeGif(const IndexedImage& image, const QString& path) {
    if (image.palette.empty() || image.palette.size() > 256 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height) {
        return QStringLiteral("not a valid indexed picture");
    }
    const ColorMap colours = colourMapOf(image);
    if (!colours) return QStringLiteral("cannot make a colour table");

    // Opened here rather than by giflib, which would make the file readable
    // by its owner only; the program folder is to be shared like any other.
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (descriptor < 0) return QStringLiteral("cannot create the file");
    int error = 0;
    GifFileType* gif = EGifOpenFileHandle(descriptor, &error);
    // Without a GifFileType, EGifCloseFile cannot be called, so the descriptor is closed directly.
    if (!gif) {
        ::close(descriptor);
        return gifError("open", error);
    }

    // Transparency needs GIF89a; giflib writes 87a unless told.
    EGifSetGifVersion(gif, true);
    // The table's BitsPerPixel gives the colour resolution, and background index 0 is used. Each
    // later step runs only while ok holds, so the first failure stops the writing.
    bool ok = EGifPutScreenDesc(gif, image.width, image.height, colours->BitsPerPixel, 0,
                                colours.get()) == GIF_OK;
    if (ok && image.transparentIndex) ok = putTransparency(gif, *image.transparentIndex);
    if (ok) ok = putPixels(gif, image);
    // Read before closing, because EGifCloseFile frees gif.
    const int writeError = gif->Error;

    int closeError = 0;
    // Closed even after a failed write, so giflib's memory and the file are released; a write
    // error is reported in preference to a close error.
    const bool closed = EGifCloseFile(gif, &closeError) == GIF_OK;
    if (!ok) return gifError("write", writeError);
    if (!closed) return gifError("close", closeError);
    return {};
}

}  // namespace assets
