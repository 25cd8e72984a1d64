// SPDX-License-Identifier: GPL-3.0-or-later

#include "print/SheetPrinting.h"

#include <QPageRanges>
#include <QPrinter>
#include <algorithm>

namespace print {

std::vector<SheetPage> pagesToPrint(const std::vector<SheetPage>& document,
                                    const PrintChoice& choice) {
    // With no spans every page is chosen. Otherwise a page counted from 1 is chosen when some span
    // holds it, both ends included. Each page is tested once, so overlapping spans never repeat
    // it.
    auto chosen = [&](int page) {
        if (choice.pages.empty()) return true;
        return std::any_of(choice.pages.begin(), choice.pages.end(), [page](const PageSpan& span) {
            return page >= span.first && page <= span.last;
        });
    };
    std::vector<SheetPage> sheets;
    std::vector<SheetPage> keys;
    // Example: document S1,S2,K1,K2 with spans 1-1 and 3-4 gives sheets S1 and keys K1,K2; with
    // two collated copies the result is S1,S1,K1,K2.
    for (int page = 1; page <= static_cast<int>(document.size()); ++page) {
        if (!chosen(page)) continue;
        const SheetPage& printed = document[static_cast<std::size_t>(page - 1)];
        (printed.side == SheetSide::AnswerKey ? keys : sheets).push_back(printed);
    }
    // A copy count below 1 still prints one set.
    const int copies = std::max(1, choice.copies);
    std::vector<SheetPage> printed;
    if (choice.collate) {
        for (int copy = 0; copy < copies; ++copy) {
            printed.insert(printed.end(), sheets.begin(), sheets.end());
        }
    } else {
        // Uncollated, each sheet repeats in a row: S1,S2 with two copies gives S1,S1,S2,S2.
        for (const SheetPage& page : sheets) printed.insert(printed.end(), copies, page);
    }
    printed.insert(printed.end(), keys.begin(), keys.end());
    return printed;
}

PrintChoice printChoiceOf(const QPrinter& printer) {
    PrintChoice choice;
    if (printer.printRange() == QPrinter::PageRange) {
        // Every listed range ("1-2, 4"), not only from the first page to the last.
        for (const QPageRanges::Range& range : printer.pageRanges().toRangeList()) {
            choice.pages.push_back({range.from, range.to});
        }
        // Used only when no range list was given but a from-page was, so both ways of giving a
        // range are honoured.
        if (choice.pages.empty() && printer.fromPage() > 0) {
            choice.pages.push_back({printer.fromPage(), printer.toPage()});
        }
    }
    choice.copies = printer.copyCount();
    choice.collate = printer.collateCopies();
    return choice;
}

bool printDocument(QPrinter& printer, const std::vector<SheetPage>& document) {
    const std::vector<SheetPage> pages = pagesToPrint(document, printChoiceOf(printer));
    // Nothing chosen counts as success, with no page painted.
    if (pages.empty()) return true;
    // Copies are already in pages, so a printer that also made copies would multiply them.
    printer.setCopyCount(1);
    return paintPages(printer, pages);
}

}  // namespace print
