// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPagedPaintDevice>
#include <vector>

#include "worksheets/PracticeSheet.h"

class QPainter;

namespace print {

enum class SheetSide { Problems, AnswerKey };

// One page of a document: a sheet, either as the pupils get it or as its answer key.
struct SheetPage {
    const worksheets::PracticeSheet* sheet = nullptr;
    SheetSide side = SheetSide::Problems;
};

// The pages of a set in the order the preview shows them: every sheet, and then, when asked,
// every sheet's key in the same order.
std::vector<SheetPage> documentPages(const std::vector<worksheets::PracticeSheet>& sheets,
                                     bool withAnswerKey);

// Paints the pages, each on a page of its own. False when the device cannot be painted on.
bool paintPages(QPagedPaintDevice& device, const std::vector<SheetPage>& pages);

// The whole document of documentPages().
bool paintSheets(QPagedPaintDevice& device, const std::vector<worksheets::PracticeSheet>& sheets,
                 bool withAnswerKey);

// One page, in a coordinate system of tenths of a millimetre over the A4 page (2100 x 2970),
// already set on the painter.
void paintSheetPage(QPainter& painter, const worksheets::PracticeSheet& sheet, SheetSide side);

}  // namespace print
