// SPDX-License-Identifier: GPL-3.0-or-later

#include "sheets/SheetPainter.h"

#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>

#include "sheets/SheetPatternTitles.h"
#include "ui/Fonts.h"

namespace sheets {

namespace {

// All lengths in tenths of a millimetre on an A4 page.
constexpr double kPageWidth = 2100;
// A4 is 210 by 297 mm, so the page is 2100 by 2970 units.
constexpr double kPageHeight = 2970;
constexpr double kMargin = 120;
// 2100 - 2 * 120 = 1860.
constexpr double kContentWidth = kPageWidth - 2 * kMargin;

constexpr double kCaptionTop = 110;
constexpr double kCaptionHeight = 60;
constexpr double kTitleTop = 180;
constexpr double kTitleHeight = 120;
constexpr double kNameLineTop = 330;
constexpr double kNameLineHeight = 90;
constexpr double kRuleY = 460;

// Ten rows per block; the rows are high enough for a pupil's handwritten answer.
constexpr double kRowsTop = 520;
// Ten rows run from 520 to 520 + 10 * 225 = 2770, which keeps them above the bottom margin at
// 2850.
constexpr double kRowHeight = 225;
constexpr double kBlockWidth = 900;
// 1860 - 2 * 900 = 60 between the two blocks.
constexpr double kBlockGap = kContentWidth - 2 * kBlockWidth;

// Columns inside a block, from its left edge: the problem number, the left operand (flush
// right so the digits line up down the column), the operator, the right operand, "＝" and the
// answer box, which line up from row to row.
struct Span {
    double left;
    double width;
};
constexpr Span kNumberColumn{0, 105};
constexpr Span kLeftColumn{115, 215};
constexpr Span kOperatorColumn{330, 100};
constexpr Span kRightColumn{440, 170};
constexpr Span kEqualsColumn{600, 100};
// The box ends at 705 + 195 = 900, flush with the block's right edge.
constexpr Span kAnswerBox{705, 195};
// The box is centred in its row, (225 - 165) / 2 = 30 units below the row top.
constexpr double kAnswerBoxHeight = 165;

constexpr int kDigitsSize = 105;
constexpr int kSignSize = 80;
constexpr int kNumberSize = 42;
constexpr int kAnswerSize = 90;

const QColor kInk(0, 0, 0);
const QColor kFaintInk(110, 110, 110);
const QColor kRuleInk(170, 170, 170);
// Answers in a dark red so a teacher tells the key from a pupil's sheet at a glance; still dark
// enough to read in black and white.
const QColor kAnswerInk(170, 0, 0);

// Pixel sizes are in page units once setPageCoordinates has run, so a size of 105 is 10.5 mm tall.
QFont sheetFont(int pixelSize, bool bold = false) {
    QFont font(layout::japaneseFontFamily());
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void drawText(QPainter& painter, const QRectF& box, int flags, const QString& text,
              const QFont& font, const QColor& ink) {
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(box, flags, text);
}

// A long mix name gets a smaller face rather than running off the page.
QFont titleFontFitting(QPainter& painter, const QString& title, double width) {
    // Sizes 75, 70 and so on down to 35 are tried, then 30. The text is measured in a box ten
    // times wider than the page so that its natural width is found; a title 1900 wide at 75 but
    // 1750 at 70 gets 70.
    for (int size = 75; size > 30; size -= 5) {
        const QFont font = sheetFont(size, true);
        painter.setFont(font);
        if (painter.boundingRect(QRectF(0, 0, 10 * width, kTitleHeight), Qt::AlignLeft, title)
                .width() <= width) {
            return font;
        }
    }
    return sheetFont(30, true);
}

QString sheetNumberText(int number, SheetSide side) {
    // Example: sheet 3 gives "3まいめ", and on the answer key the suffix is added.
    const QString count = QStringLiteral("%1まいめ").arg(number);
    return side == SheetSide::AnswerKey ? count + QStringLiteral("の　こたえ") : count;
}

void paintHeading(QPainter& painter, const PracticeSheet& sheet, SheetSide side) {
    const QRectF caption(kMargin, kCaptionTop, kContentWidth, kCaptionHeight);
    const QString program = side == SheetSide::AnswerKey
                                ? QStringLiteral("けいさんプリント　こたえ")
                                : QStringLiteral("けいさんプリント");
    drawText(painter, caption, Qt::AlignLeft | Qt::AlignVCenter, program, sheetFont(45), kFaintInk);
    drawText(painter, caption, Qt::AlignRight | Qt::AlignVCenter,
             sheetNumberText(sheet.sheetNumber, side), sheetFont(45),
             side == SheetSide::AnswerKey ? kAnswerInk : kFaintInk);

    const QString title = sheetPatternTitle(sheet.patternNo);
    const QRectF titleBox(kMargin, kTitleTop, kContentWidth, kTitleHeight);
    drawText(painter, titleBox, Qt::AlignLeft | Qt::AlignVCenter, title,
             titleFontFitting(painter, title, kContentWidth), kInk);

    // Name and date, to be filled in by hand.
    const QRectF nameLine(kMargin, kNameLineTop, kContentWidth, kNameLineHeight);
    const QFont lineFont = sheetFont(55);
    drawText(painter, nameLine, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("なまえ"),
             lineFont, kInk);
    drawText(painter, nameLine, Qt::AlignRight | Qt::AlignVCenter,
             QStringLiteral("　　　　月　　　　日"), lineFont, kInk);
    painter.setPen(QPen(kInk, 4));
    const double underline = kNameLineTop + kNameLineHeight;
    // The name underline runs from 240 to 1270, and the date underline from 1440 to the right
    // margin at 1980.
    painter.drawLine(QPointF(kMargin + 200, underline), QPointF(kMargin + 1150, underline));
    painter.drawLine(QPointF(kMargin + 1320, underline), QPointF(kPageWidth - kMargin, underline));

    painter.setPen(QPen(kRuleInk, 4));
    painter.drawLine(QPointF(kMargin, kRuleY), QPointF(kPageWidth - kMargin, kRuleY));
}

QRectF inRow(const Span& column, double blockLeft, double rowTop) {
    // Each box is the full row height, so vertical centring places the text in the middle of its
    // row.
    return {blockLeft + column.left, rowTop, column.width, kRowHeight};
}

void paintProblemRow(QPainter& painter, const SheetProblem& problem, int number, double blockLeft,
                     double rowTop, SheetSide side) {
    const int middle = Qt::AlignVCenter;
    drawText(painter, inRow(kNumberColumn, blockLeft, rowTop), Qt::AlignRight | middle,
             QStringLiteral("(%1)").arg(number), sheetFont(kNumberSize), kFaintInk);
    drawText(painter, inRow(kLeftColumn, blockLeft, rowTop), Qt::AlignRight | middle,
             problem.shown.leftText, sheetFont(kDigitsSize), kInk);
    drawText(painter, inRow(kOperatorColumn, blockLeft, rowTop), Qt::AlignHCenter | middle,
             problem.shown.operatorText, sheetFont(kSignSize), kInk);
    drawText(painter, inRow(kRightColumn, blockLeft, rowTop), Qt::AlignLeft | middle,
             problem.shown.rightText, sheetFont(kDigitsSize), kInk);
    drawText(painter, inRow(kEqualsColumn, blockLeft, rowTop), Qt::AlignHCenter | middle,
             QStringLiteral("＝"), sheetFont(kSignSize), kInk);

    const QRectF box(blockLeft + kAnswerBox.left, rowTop + (kRowHeight - kAnswerBoxHeight) / 2,
                     kAnswerBox.width, kAnswerBoxHeight);
    painter.setPen(QPen(kFaintInk, 5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, 20, 20);
    if (side == SheetSide::AnswerKey) {
        drawText(painter, box, Qt::AlignCenter, QString::number(problem.answer),
                 sheetFont(kAnswerSize, true), kAnswerInk);
    }
}

void paintBlocks(QPainter& painter, const PracticeSheet& sheet, SheetSide side) {
    for (std::size_t block = 0; block < sheet.blocks.size(); ++block) {
        // The second block starts at 120 + 900 + 60 = 1080.
        const double blockLeft = kMargin + static_cast<double>(block) * (kBlockWidth + kBlockGap);
        for (std::size_t row = 0; row < sheet.blocks[block].size(); ++row) {
            const double rowTop = kRowsTop + static_cast<double>(row) * kRowHeight;
            // Numbers continue across blocks assuming equal-sized blocks; with ten rows each, the
            // first row of the second block is (11).
            const int number = static_cast<int>(block * sheet.blocks[block].size() + row + 1);
            paintProblemRow(painter, sheet.blocks[block][row], number, blockLeft, rowTop, side);
            // Dotted rules go only between rows, never below the last one.
            if (row + 1 < sheet.blocks[block].size()) {
                painter.setPen(QPen(kRuleInk, 2, Qt::DotLine));
                const double below = rowTop + kRowHeight;
                painter.drawLine(QPointF(blockLeft, below),
                                 QPointF(blockLeft + kBlockWidth, below));
            }
        }
    }
    painter.setPen(QPen(kRuleInk, 3));
    // The divider sits at 120 + 900 + 30 = 1050, in the middle of the gap, and reaches down past
    // kSlotCount rows.
    const double divider = kMargin + kBlockWidth + kBlockGap / 2;
    painter.drawLine(QPointF(divider, kRowsTop),
                     QPointF(divider, kRowsTop + problems::kSlotCount * kRowHeight));
}

// Maps the A4 page in tenths of a millimetre onto what the device can paint, keeping the
// proportions.
void setPageCoordinates(QPainter& painter) {
    const QRect area = painter.viewport();
    // Example: a 1000 by 1000 viewport gives scale min(0.476, 0.337) = 0.337, a page 707 by 1000,
    // offset 146 from the left.
    const double scale = std::min(area.width() / kPageWidth, area.height() / kPageHeight);
    const int width = static_cast<int>(kPageWidth * scale);
    const int height = static_cast<int>(kPageHeight * scale);
    painter.setViewport(area.x() + (area.width() - width) / 2,
                        area.y() + (area.height() - height) / 2, width, height);
    // From here on, every coordinate is in tenths of a millimetre on the page.
    painter.setWindow(0, 0, static_cast<int>(kPageWidth), static_cast<int>(kPageHeight));
}

}  // namespace

void prepareA4Page(QPagedPaintDevice& device) {
    // One step at a time: a printer that refuses margins of 0 keeps its own smallest margins
    // but still takes A4 portrait, and the pages are scaled into what it can print.
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void paintSheetPage(QPainter& painter, const PracticeSheet& sheet, SheetSide side) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintHeading(painter, sheet, side);
    paintBlocks(painter, sheet, side);
}

bool paintSheets(QPagedPaintDevice& device, const std::vector<PracticeSheet>& sheets,
                 bool withAnswerKey) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    setPageCoordinates(painter);
    bool firstPage = true;
    auto paintAll = [&](SheetSide side) {
        for (const PracticeSheet& sheet : sheets) {
            // Every page after the first needs newPage; if newPage fails, painting stops and false
            // is returned.
            if (!firstPage && !device.newPage()) return false;
            firstPage = false;
            paintSheetPage(painter, sheet, side);
        }
        return true;
    };
    const bool painted =
        paintAll(SheetSide::Problems) && (!withAnswerKey || paintAll(SheetSide::AnswerKey));
    // end runs even when painting failed, so the painter is always released from the device.
    return painter.end() && painted;
}

}  // namespace sheets
