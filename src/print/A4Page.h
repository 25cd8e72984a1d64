// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QPagedPaintDevice;
class QPainter;

namespace print {

// Every printed page, a worksheet as well as a pupil's report, is drawn in tenths of a millimetre
// over an A4 page in portrait.
inline constexpr double kA4Width = 2100;
inline constexpr double kA4Height = 2970;

// Sets the device to A4 portrait without margins of its own: the page has its own margins
// drawn in, and a printer that cannot print to the edge gets the page scaled into what it can.
void prepareA4Page(QPagedPaintDevice& device);

// Maps the A4 page in tenths of a millimetre onto what the painter's device can paint, keeping
// the proportions and centring the page.
void setA4PageCoordinates(QPainter& painter);

}  // namespace print
