// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/results/RankingTable.h"

#include <QLabel>

#include "domain/AccessibleNames.h"
#include "domain/RankingRowText.h"
#include "ui/Controls.h"
#include "ui/DesignLayout.h"
#include "ui/FittingLabel.h"
#include "ui/ScreenReader.h"

namespace screens {

namespace {

// Green part of each row's background, by row; element 0 only fills the unused index. It rises
// from 192 at row 1 to 228 at row 10, so rowColour(1) is (255, 192, 255) and rowColour(10) is
// (255, 228, 255), lighter downwards.
constexpr std::array<int, 11> kRowGreen = {0, 192, 196, 201, 204, 208, 212, 217, 220, 224, 228};

// Place captions in full-width digits, by row; element 0 stays empty, as no row 0 is ever built.
const std::array<QString, 11> kPlaceCaptions = {QString(),
                                                QStringLiteral("１"),
                                                QStringLiteral("２"),
                                                QStringLiteral("３"),
                                                QStringLiteral("４"),
                                                QStringLiteral("５"),
                                                QStringLiteral("６"),
                                                QStringLiteral("７"),
                                                QStringLiteral("８"),
                                                QStringLiteral("９"),
                                                QStringLiteral("１０")};

// The cells' names by array, in the order of arrays(): "names(3)" is the name cell of row 3.
constexpr std::array<const char*, 8> kArrayNames = {
    "names", "minutes", "seconds", "scores", "minuteUnits", "secondUnits", "pointUnits", "places"};

// The fixed caption of a cell, by array (names..places) and row.
QString fixedCaption(int array, int row) {
    // Arrays 0..3 (names, minutes, seconds, scores) start empty and are filled by showList; arrays
    // 4..6 always show their unit; array 7 shows the row's place, which showList later reads back
    // for the row's spoken name.
    switch (array) {
        case 4:
            return QStringLiteral("分");
        case 5:
            return QStringLiteral("秒");
        case 6:
            return QStringLiteral("点");
        case 7:
            return kPlaceCaptions[static_cast<std::size_t>(row)];
        default:
            return QString();
    }
}

}  // namespace

// Pointers to the members, so build can store each new cell straight into its array; the order
// here must match kArrayNames and Design::columns.
std::array<std::array<QLabel*, 11>*, 8> RankingTable::arrays() {
    return {&names, &minutes, &seconds, &scores, &minuteUnits, &secondUnits, &pointUnits, &places};
}

// Cells are created array by array, each array's column taken from design.columns at the same
// index; index 0 of every array is never written and stays null.
void RankingTable::build(QWidget* window, ui::DesignLayout& layout, const Design& design) {
    const auto cells = arrays();
    for (int array = 0; array < 8; ++array) {
        const Column column = design.columns[static_cast<std::size_t>(array)];
        for (int row = 1; row <= 10; ++row) {
            // A name may be wider than its cell: it is shown whole, smaller.
            QLabel* cell = array == 0 ? new ui::FittingLabel(window) : new QLabel(window);
            // Object names such as "places(7)" let tests find a cell by array and row.
            cell->setObjectName(
                QStringLiteral("%1(%2)")
                    .arg(QLatin1String(kArrayNames[static_cast<std::size_t>(array)]))
                    .arg(row));
            cell->setText(fixedCaption(array, row));
            cell->setTextFormat(Qt::PlainText);  // a stored name is shown as written
            cell->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            ui::setBackground(cell, rowColour(row));
            // Each row lies kRowStep below the one above: with firstRowTop 2040, row 3's top is
            // 2040 + 2 × 360 = 2760 twips.
            const int top = design.firstRowTop + kRowStep * (row - 1);
            layout.add(cell, {column.left, top, column.width, design.cellHeight}, kFontPoints);
            (*cells[static_cast<std::size_t>(array)])[static_cast<std::size_t>(row)] = cell;
            // Only the place cells stay visible to a screen reader; showList gives each of them
            // its whole row as its name.
            if (cells[static_cast<std::size_t>(array)] != &places) ui::screenreader::hide(cell);
        }
    }
}

// The list is zero-based and the table one-based, so row r shows list[r - 1]; build must have run
// first, as the cells written here are made there.
void RankingTable::showList(const domain::RankingList& list) {
    for (std::size_t row = 1; row <= 10; ++row) {
        const domain::RankingRowText text = domain::rowText(list[row - 1]);
        names[row]->setText(text.name);
        minutes[row]->setText(text.minutes);
        seconds[row]->setText(text.seconds);
        scores[row]->setText(text.score);
        places[row]->setAccessibleName(domain::rankingRowName(
            places[row]->text(), text.name, text.minutes, text.seconds, text.score));
    }
}

void RankingTable::setRowColour(int row, const QColor& colour) {
    // Rows outside 1..10 are ignored, so a place outside the table changes nothing.
    if (row < 1 || row > 10) return;
    for (auto* cells : arrays()) ui::setBackground((*cells)[static_cast<std::size_t>(row)], colour);
}

QColor RankingTable::rowColour(int row) {
    // row indexes kRowGreen directly, so it must lie in 0..10.
    return QColor(255, kRowGreen[static_cast<std::size_t>(row)], 255);
}

}  // namespace screens
