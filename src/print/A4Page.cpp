// SPDX-License-Identifier: GPL-3.0-or-later

#include "print/A4Page.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

namespace print {

void prepareA4Page(QPagedPaintDevice& device) {
    // One step at a time: a printer that refuses margins of 0 keeps its own smallest margins
    // but still takes A4 portrait, and the pages are scaled into what it can print.
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void setA4PageCoordinates(QPainter& painter) {
    const QRect area = painter.viewport();
    const double scale = std::min(area.width() / kA4Width, area.height() / kA4Height);
    const int width = static_cast<int>(kA4Width * scale);
    const int height = static_cast<int>(kA4Height * scale);
    painter.setViewport(area.x() + (area.width() - width) / 2,
                        area.y() + (area.height() - height) / 2, width, height);
    painter.setWindow(0, 0, static_cast<int>(kA4Width), static_cast<int>(kA4Height));
}

}  // namespace print
