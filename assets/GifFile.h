// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "IndexedImage.h"

namespace assets {

// Writes a single-frame GIF89a; a transparent entry is announced in a
// Graphics Control Extension. Returns an empty string on success, otherwise
// what went wrong, for the build log.
QString writeGif(const IndexedImage& image, const QString& path);

}  // namespace assets
