// SPDX-License-Identifier: GPL-3.0-or-later

#include "print/SheetPainter.h"

#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>

#include "fonts/Fonts.h"
#include "print/A4Page.h"
#include "worksheets/RecipeTitle.h"
#include "worksheets/SheetCode.h"

namespace print {

namespace {

// All lengths in tenths of a millimetre on an A4 page.
constexpr double kPageWidth = print::kA4Width;
constexpr double kPageHeight = print::kA4Height;
constexpr double kMargin = 120;
constexpr double kContentWidth = kPageWidth - 2 * kMargin;

constexpr double kCaptionTop = 90;
constexpr double kCaptionHeight = 60;
constexpr double kTitleTop = 160;
constexpr double kTitleHeight = 120;
constexpr double kFirstLineTop = 300;
constexpr double kSecondLineTop = 420;
constexpr double kLineHeight = 90;
constexpr double kRuleY = 545;
constexpr double kRowsTop = 580;
constexpr double kRowsHeight = 2240;
constexpr double kFooterTop = 2860;
constexpr double kFooterHeight = 50;

// How a page of ten, twenty or thirty problems is laid out. Ten come in one column in a larger
// print; twenty and thirty in two columns. The answer box of every layout holds three digits
// as a seven-year-old writes them (at least 27 mm wide).
struct PageLayout {
    int columns;
    int rowsPerColumn;
    double blockWidth;
    int digitsSize;  // the operands; the operator and "＝" are a little smaller
    int signSize;
    int answerSize;
    double boxWidth;
    double boxHeight;

    double rowHeight() const { return kRowsHeight / rowsPerColumn; }
};

constexpr PageLayout kTenLayout{1, 10, 1400, 150, 115, 130, 400, 190};
constexpr PageLayout kTwentyLayout{2, 10, 915, 100, 78, 95, 290, 175};
constexpr PageLayout kThirtyLayout{2, 15, 915, 80, 62, 80, 270, 125};

const PageLayout& layoutFor(worksheets::ProblemsPerPage perPage) {
    switch (perPage) {
        case worksheets::ProblemsPerPage::Ten:
            return kTenLayout;
        case worksheets::ProblemsPerPage::Thirty:
            return kThirtyLayout;
        case worksheets::ProblemsPerPage::Twenty:
            break;
    }
    return kTwentyLayout;
}

// Columns inside a block, from its left edge: the problem number, the left operand (flush
// right, so the digits line up down the column), the operator, the right operand, "＝" and the
// answer box. Each operand column holds three digits with room to spare, and a clear gap keeps
// the right operand off "＝".
struct Span {
    double left;
    double width;
};
struct RowColumns {
    Span number, left, sign, right, equals, box;
};

RowColumns rowColumns(const PageLayout& layout) {
    const double s = layout.digitsSize;
    RowColumns c{};
    c.number = {0, 80};
    c.left = {90, 1.55 * s};
    c.sign = {c.left.left + c.left.width + 0.1 * s, 0.8 * s};
    c.right = {c.sign.left + c.sign.width + 0.1 * s, 1.55 * s};
    c.equals = {c.right.left + c.right.width + 0.2 * s, 0.8 * s};
    c.box = {layout.blockWidth - layout.boxWidth, layout.boxWidth};
    return c;
}

const QColor kInk(0, 0, 0);
const QColor kFaintInk(110, 110, 110);
const QColor kRuleInk(170, 170, 170);
// Answers in a dark red so a teacher tells the key from a pupil's sheet at a glance; still dark
// enough to read in black and white.
const QColor kAnswerInk(170, 0, 0);

QFont sheetFont(int pixelSize, bool bold = false) {
    QFont font(fonts::japaneseFontFamily());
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
    const QString count = QStringLiteral("%1まいめ").arg(number);
    return side == SheetSide::AnswerKey ? count + QStringLiteral("の　こたえ") : count;
}

// A label on the heading with a line to write on before it.
void paintBlankWithLabel(QPainter& painter, double lineLeft, double lineRight, double top,
                         const QString& label) {
    const QFont font = sheetFont(55);
    painter.setPen(QPen(kInk, 4));
    painter.drawLine(QPointF(lineLeft, top + kLineHeight), QPointF(lineRight, top + kLineHeight));
    drawText(painter, QRectF(lineRight + 5, top, 200, kLineHeight),
             Qt::AlignLeft | Qt::AlignVCenter, label, font, kInk);
}

// A rounded box on the heading with its words inside at the right end.
void paintHeadingBox(QPainter& painter, const QRectF& box, const QString& inside) {
    painter.setPen(QPen(kInk, 4));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, 15, 15);
    drawText(painter, box.adjusted(0, 0, -25, 0), Qt::AlignRight | Qt::AlignVCenter, inside,
             sheetFont(50), kInk);
}

// Class, number and name; the date, the time taken and the score, all filled in by hand.
void paintWritingLines(QPainter& painter, const worksheets::PracticeSheet& sheet) {
    const QFont font = sheetFont(55);
    paintBlankWithLabel(painter, kMargin, kMargin + 140, kFirstLineTop, QStringLiteral("組"));
    paintBlankWithLabel(painter, kMargin + 220, kMargin + 360, kFirstLineTop, QStringLiteral("番"));
    drawText(painter, QRectF(kMargin + 480, kFirstLineTop, 200, kLineHeight),
             Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("なまえ"), font, kInk);
    painter.setPen(QPen(kInk, 4));
    painter.drawLine(QPointF(kMargin + 670, kFirstLineTop + kLineHeight),
                     QPointF(kPageWidth - kMargin, kFirstLineTop + kLineHeight));

    paintBlankWithLabel(painter, kMargin, kMargin + 110, kSecondLineTop, QStringLiteral("月"));
    paintBlankWithLabel(painter, kMargin + 190, kMargin + 300, kSecondLineTop,
                        QStringLiteral("日"));
    drawText(painter, QRectF(kMargin + 480, kSecondLineTop, 200, kLineHeight),
             Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("じかん"), font, kInk);
    paintHeadingBox(painter, QRectF(kMargin + 670, kSecondLineTop, 520, kLineHeight),
                    QStringLiteral("ふん　　　びょう"));
    paintHeadingBox(painter, QRectF(kMargin + 1260, kSecondLineTop, 600, kLineHeight),
                    QStringLiteral("／%1　てん").arg(sheet.problems.size()));
}

bool isReview(const worksheets::PracticeSheet& sheet) {
    return sheet.recipe.kind == worksheets::SheetKind::Review;
}

void paintHeading(QPainter& painter, const worksheets::PracticeSheet& sheet, SheetSide side) {
    const QRectF caption(kMargin, kCaptionTop, kContentWidth, kCaptionHeight);
    const QString name =
        isReview(sheet) ? QStringLiteral("ふくしゅうプリント") : QStringLiteral("けいさんプリント");
    const QString program = side == SheetSide::AnswerKey ? name + QStringLiteral("　こたえ") : name;
    drawText(painter, caption, Qt::AlignLeft | Qt::AlignVCenter, program, sheetFont(45), kFaintInk);
    drawText(painter, caption, Qt::AlignRight | Qt::AlignVCenter,
             sheetNumberText(sheet.sheetNumber, side), sheetFont(45),
             side == SheetSide::AnswerKey ? kAnswerInk : kFaintInk);

    const QString title = worksheets::recipeTitle(sheet.recipe);
    const QRectF titleBox(kMargin, kTitleTop, kContentWidth, kTitleHeight);
    drawText(painter, titleBox, Qt::AlignLeft | Qt::AlignVCenter, title,
             titleFontFitting(painter, title, kContentWidth), kInk);

    paintWritingLines(painter, sheet);
    painter.setPen(QPen(kRuleInk, 4));
    painter.drawLine(QPointF(kMargin, kRuleY), QPointF(kPageWidth - kMargin, kRuleY));
}

// Small print at the foot of the page: the code that makes this sheet and its key again. A
// review comes from the record as it stood, and no code makes it again; it carries a mark
// instead (its seed and number), shared by the sheet and its key, so the two are matched
// without being taken for a code.
void paintFooter(QPainter& painter, const worksheets::PracticeSheet& sheet) {
    const QRectF footer(kMargin, kFooterTop, kContentWidth, kFooterHeight);
    drawText(painter, footer, Qt::AlignLeft | Qt::AlignVCenter,
             isReview(sheet) ? QStringLiteral("ポラッタ計算 ふくしゅうプリント")
                             : QStringLiteral("ポラッタ計算 プリント"),
             sheetFont(30), kFaintInk);
    const QString mark =
        isReview(sheet) ? QStringLiteral("しるし　%1-%2").arg(sheet.seed).arg(sheet.sheetNumber)
                        : QStringLiteral("コード　%1").arg(worksheets::sheetCodeText(sheet));
    drawText(painter, footer, Qt::AlignRight | Qt::AlignVCenter, mark, sheetFont(30), kFaintInk);
}

QRectF inRow(const Span& column, double blockLeft, double rowTop, double rowHeight) {
    return {blockLeft + column.left, rowTop, column.width, rowHeight};
}

void paintProblemRow(QPainter& painter, const PageLayout& layout,
                     const worksheets::SheetProblem& problem, int number, double blockLeft,
                     double rowTop, SheetSide side) {
    const RowColumns columns = rowColumns(layout);
    const double height = layout.rowHeight();
    const int middle = Qt::AlignVCenter;
    drawText(painter, inRow(columns.number, blockLeft, rowTop, height), Qt::AlignRight | middle,
             QStringLiteral("(%1)").arg(number), sheetFont(42), kFaintInk);
    drawText(painter, inRow(columns.left, blockLeft, rowTop, height), Qt::AlignRight | middle,
             problem.shown.leftText, sheetFont(layout.digitsSize), kInk);
    drawText(painter, inRow(columns.sign, blockLeft, rowTop, height), Qt::AlignHCenter | middle,
             problem.shown.operatorText, sheetFont(layout.signSize), kInk);
    drawText(painter, inRow(columns.right, blockLeft, rowTop, height), Qt::AlignLeft | middle,
             problem.shown.rightText, sheetFont(layout.digitsSize), kInk);
    drawText(painter, inRow(columns.equals, blockLeft, rowTop, height), Qt::AlignHCenter | middle,
             QStringLiteral("＝"), sheetFont(layout.signSize), kInk);

    const QRectF box(blockLeft + columns.box.left, rowTop + (height - layout.boxHeight) / 2,
                     columns.box.width, layout.boxHeight);
    painter.setPen(QPen(kFaintInk, 5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, 20, 20);
    if (side == SheetSide::AnswerKey) {
        drawText(painter, box, Qt::AlignCenter, QString::number(problem.answer),
                 sheetFont(layout.answerSize, true), kAnswerInk);
    }
}

void paintProblems(QPainter& painter, const worksheets::PracticeSheet& sheet, SheetSide side) {
    const PageLayout& layout = layoutFor(sheet.recipe.perPage);
    const double gap = layout.columns > 1 ? (kContentWidth - layout.columns * layout.blockWidth) /
                                                (layout.columns - 1)
                                          : 0;
    const double firstLeft =
        layout.columns > 1 ? kMargin : kMargin + (kContentWidth - layout.blockWidth) / 2;
    const double height = layout.rowHeight();
    for (std::size_t i = 0; i < sheet.problems.size(); ++i) {
        const int column = static_cast<int>(i) / layout.rowsPerColumn;
        const int row = static_cast<int>(i) % layout.rowsPerColumn;
        if (column >= layout.columns) break;
        const double blockLeft = firstLeft + column * (layout.blockWidth + gap);
        const double rowTop = kRowsTop + row * height;
        paintProblemRow(painter, layout, sheet.problems[i], static_cast<int>(i) + 1, blockLeft,
                        rowTop, side);
        if (row + 1 < layout.rowsPerColumn) {
            painter.setPen(QPen(kRuleInk, 2, Qt::DotLine));
            painter.drawLine(QPointF(blockLeft, rowTop + height),
                             QPointF(blockLeft + layout.blockWidth, rowTop + height));
        }
    }
    if (layout.columns > 1) {
        painter.setPen(QPen(kRuleInk, 3));
        const double divider = kMargin + layout.blockWidth + gap / 2;
        painter.drawLine(QPointF(divider, kRowsTop), QPointF(divider, kRowsTop + kRowsHeight));
    }
}

}  // namespace

std::vector<SheetPage> documentPages(const std::vector<worksheets::PracticeSheet>& sheets,
                                     bool withAnswerKey) {
    std::vector<SheetPage> pages;
    for (const worksheets::PracticeSheet& sheet : sheets)
        pages.push_back({&sheet, SheetSide::Problems});
    if (withAnswerKey) {
        for (const worksheets::PracticeSheet& sheet : sheets)
            pages.push_back({&sheet, SheetSide::AnswerKey});
    }
    return pages;
}

void paintSheetPage(QPainter& painter, const worksheets::PracticeSheet& sheet, SheetSide side) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintHeading(painter, sheet, side);
    paintProblems(painter, sheet, side);
    paintFooter(painter, sheet);
}

bool paintPages(QPagedPaintDevice& device, const std::vector<SheetPage>& pages) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    print::setA4PageCoordinates(painter);
    bool painted = true;
    for (std::size_t i = 0; i < pages.size() && painted; ++i) {
        if (i > 0 && !device.newPage()) painted = false;
        if (painted) paintSheetPage(painter, *pages[i].sheet, pages[i].side);
    }
    return painter.end() && painted;
}

bool paintSheets(QPagedPaintDevice& device, const std::vector<worksheets::PracticeSheet>& sheets,
                 bool withAnswerKey) {
    return paintPages(device, documentPages(sheets, withAnswerKey));
}

}  // namespace print
