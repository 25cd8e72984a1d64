// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

#include "sheets/SheetPainter.h"

class QPrinter;

namespace sheets {

// What the print dialog asked for: a range of the document's pages (counted from 1; 0 and 0
// for all of them), how many copies, and whether copies are collated.
struct PrintChoice {
    int fromPage = 0;
    int toPage = 0;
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

}  // namespace sheets
