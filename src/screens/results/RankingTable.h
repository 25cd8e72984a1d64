// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <array>

#include "domain/RankingRecord.h"

class QLabel;
class QWidget;
namespace ui {
class DesignLayout;
}  // namespace ui

namespace screens {

// The ten rows of a top-10 list as the result and top-10 screens show them:
// place, name, minutes, "分", seconds, "秒", score, "点". Row i is element i
// (1..10) of each array; element 0 is unused, so a place is its own index.
class RankingTable {
  public:
    // Where the columns lie, in twips; in the order of arrays().
    struct Column {
        int left;
        int width;
    };
    struct Design {
        int firstRowTop;
        int cellHeight;
        std::array<Column, 8> columns;
    };
    static constexpr int kRowStep = 360;
    static constexpr double kFontPoints = 12;

    // Creates the 80 cells array by array, names to places.
    void build(QWidget* window, ui::DesignLayout& layout, const Design& design);

    // Fills the name, time and score of rows 1..10 from a list. A screen reader reads each row
    // once, from its place cell; the other cells of the row are left out.
    void showList(const domain::RankingList& list);

    // All eight cells of a row share one background.
    void setRowColour(int row, const QColor& colour);
    // The designed background of a row (1..10): (255, g, 255), lighter downwards.
    static QColor rowColour(int row);

    // The cells of every row, for both the layout and the tests.
    std::array<std::array<QLabel*, 11>*, 8> arrays();

    std::array<QLabel*, 11> names{};
    std::array<QLabel*, 11> minutes{};
    std::array<QLabel*, 11> seconds{};
    std::array<QLabel*, 11> scores{};
    std::array<QLabel*, 11> minuteUnits{};  // "分"
    std::array<QLabel*, 11> secondUnits{};  // "秒"
    std::array<QLabel*, 11> pointUnits{};   // "点"
    std::array<QLabel*, 11> places{};       // "１".."１０"
};

}  // namespace screens
