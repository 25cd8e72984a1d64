// SPDX-License-Identifier: GPL-3.0-or-later

#include "sheets/SheetPrinting.h"

#include <QPrinter>
#include <algorithm>

namespace sheets {

std::vector<SheetPage> pagesToPrint(const std::vector<SheetPage>& document,
                                    const PrintChoice& choice) {
    const int count = static_cast<int>(document.size());
    // A range with neither end above 0 means the whole document; with only one end set, the other
    // falls back to the first or last page.
    const bool wholeDocument = choice.fromPage <= 0 && choice.toPage <= 0;
    const int first = wholeDocument ? 1 : std::max(1, choice.fromPage);
    // Example: a 10-page document with fromPage 3 and toPage 20 gives pages 3 to 10; fromPage 12
    // makes first 12 exceed last 10, and nothing is printed.
    const int last = wholeDocument || choice.toPage <= 0 ? count : std::min(count, choice.toPage);
    std::vector<SheetPage> sheets;
    std::vector<SheetPage> keys;
    for (int page = first; page <= last; ++page) {
        const SheetPage& chosen = document[static_cast<std::size_t>(page - 1)];
        (chosen.side == SheetSide::AnswerKey ? keys : sheets).push_back(chosen);
    }
    // Copies below 1 count as one.
    const int copies = std::max(1, choice.copies);
    std::vector<SheetPage> printed;
    if (choice.collate) {
        for (int copy = 0; copy < copies; ++copy) {
            printed.insert(printed.end(), sheets.begin(), sheets.end());
        }
    } else {
        // With copies 3, sheets A and B give A A A B B B here; collated they give A B A B A B.
        for (const SheetPage& page : sheets) printed.insert(printed.end(), copies, page);
    }
    printed.insert(printed.end(), keys.begin(), keys.end());
    return printed;
}

PrintChoice printChoiceOf(const QPrinter& printer) {
    PrintChoice choice;
    // Outside a page range both ends stay 0, which pagesToPrint reads as the whole document.
    if (printer.printRange() == QPrinter::PageRange) {
        choice.fromPage = printer.fromPage();
        choice.toPage = printer.toPage();
    }
    choice.copies = printer.copyCount();
    choice.collate = printer.collateCopies();
    return choice;
}

bool printDocument(QPrinter& printer, const std::vector<SheetPage>& document) {
    const std::vector<SheetPage> pages = pagesToPrint(document, printChoiceOf(printer));
    // An empty selection counts as success, with nothing painted.
    if (pages.empty()) return true;
    // The copies are already in pages, so the printer must not multiply them again.
    printer.setCopyCount(1);
    return paintPages(printer, pages);
}

}  // namespace sheets
