// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPagedPaintDevice>
#include <vector>

#include "sheets/PracticeSheet.h"

class QPainter;

namespace sheets {

enum class SheetSide { Problems, AnswerKey };

// Sets the device to A4 portrait without margins of its own: the sheet has its own margins
// drawn in, and a printer that cannot print to the edge gets the page scaled into what it can.
void prepareA4Page(QPagedPaintDevice& device);

// Paints every sheet on a page of its own and then, when asked, every sheet's answer key on a
// page of its own, in the same order. False when the device cannot be painted on.
bool paintSheets(QPagedPaintDevice& device, const std::vector<PracticeSheet>& sheets,
                 bool withAnswerKey);

// One page, in a coordinate system of tenths of a millimetre over the A4 page (2100 x 2970),
// already set on the painter.
void paintSheetPage(QPainter& painter, const PracticeSheet& sheet, SheetSide side);

}  // namespace sheets
