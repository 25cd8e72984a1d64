// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

#include "print/SheetPainter.h"

class QPrinter;

namespace print {

// A run of the document's pages, counted from 1, both ends included.
struct PageSpan {
    int first = 1;
    int last = 1;
};

// What the print dialog asked for: the pages (none listed for all of them, in the document's
// order however they were listed), how many copies, and whether copies are collated.
struct PrintChoice {
    std::vector<PageSpan> pages;
    int copies = 1;
    bool collate = true;
};

// The pages to send to the printer, in order. Only pages in the range are printed. The pupils'
// sheets come as many times as copies were asked (set after set when collated, else each page
// its copies in a row); a key page in the range comes once, after them: a teacher printing a
// class set wants one key, and never a key among the pupils' sheets.
std::vector<SheetPage> pagesToPrint(const std::vector<SheetPage>& document,
                                    const PrintChoice& choice);

// The choice the printer was given in the print dialog.
PrintChoice printChoiceOf(const QPrinter& printer);

// Prints the document as the printer's dialog asked. The copies are made here, so the printer
// is told to make one. False when the printer cannot be painted on.
bool printDocument(QPrinter& printer, const std::vector<SheetPage>& document);

}  // namespace print
