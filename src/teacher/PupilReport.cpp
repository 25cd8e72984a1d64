// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/PupilReport.h"

#include <QBuffer>
#include <QChart>
#include <QGraphicsScene>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <array>
#include <memory>

#include "fonts/Fonts.h"
#include "print/A4Page.h"
#include "storage/RecordColumns.h"
#include "teacher/AttemptTableModel.h"

namespace teacher {

namespace {

// The page in tenths of a millimetre, as the worksheets are painted.
constexpr double kPageWidth = print::kA4Width;
constexpr double kPageHeight = print::kA4Height;
// The page margin is 15 mm on each side, in the same tenths-of-a-millimetre units as the page.
constexpr double kMargin = 150;
constexpr double kContentWidth = kPageWidth - 2 * kMargin;
constexpr double kChartTop = 520;
constexpr double kChartHeight = 900;
constexpr double kRowHeight = 52;
// The table on the first page starts 80 below the chart: 520 + 900 + 80 = 1500.
constexpr double kFirstTableTop = kChartTop + kChartHeight + 80;
constexpr double kTableTop = 300;
// The table stops 220 above the foot of the page. The footer, placed 170 above the foot, sits
// below it.
constexpr double kTableBottom = kPageHeight - 220;
// The chart is laid out at a screen's size and drawn scaled onto the page, so its texts keep
// the proportions they have in the window.
constexpr QSizeF kChartLayoutSize(640, 320);

const QColor kInk(0x20, 0x20, 0x20);
const QColor kRule(0x90, 0x90, 0x90);

// A column's kind, its width in page units, and its alignment. The five widths add up to 1800 (520
// + 260 + 260 + 320 + 440), the same length paintRow uses for the rule under each row.
struct TableColumn {
    storage::RecordColumn column;
    double width;  // of kContentWidth
    Qt::Alignment alignment;
};
const std::array<TableColumn, 5> kColumns = {{
    {storage::RecordColumn::When, 520, Qt::AlignLeft},
    {storage::RecordColumn::TimeLimit, 260, Qt::AlignRight},
    {storage::RecordColumn::Score, 260, Qt::AlignRight},
    {storage::RecordColumn::Misses, 320, Qt::AlignRight},
    {storage::RecordColumn::TimeUsed, 440, Qt::AlignRight},
}};

// The pixel size is measured in the page's coordinates, not in screen pixels.
QFont pageFont(int pixelSize, bool bold = false) {
    QFont font(fonts::japaneseFontFamily());
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Counts the rows that fit between the table's top and bottom, less one for the header row. With
// an A4 height of 2970 (297 mm), the first page holds (2750 − 1500) / 52 = 24, minus 1, so 23
// rows. A later page holds (2750 − 300) / 52 = 47, minus 1, so 46 rows.
int rowsOnFirstPage() { return int((kTableBottom - kFirstTableTop) / kRowHeight) - 1; }
int rowsOnLaterPage() { return int((kTableBottom - kTableTop) / kRowHeight) - 1; }

// Every piece of text is also centred vertically in its box, in the ink colour.
void drawText(QPainter& painter, const QRectF& box, Qt::Alignment alignment, const QString& text,
              const QFont& font) {
    painter.setFont(font);
    painter.setPen(kInk);
    painter.drawText(box, int(alignment | Qt::AlignVCenter), text);
}

// The title and the print date share one box, one aligned left and the other right.
void paintHeading(QPainter& painter, const PupilReport& report) {
    drawText(painter, QRectF(kMargin, 120, kContentWidth, 90), Qt::AlignLeft,
             QStringLiteral("ポラッタ計算　れんしゅうの　きろく"), pageFont(62, true));
    drawText(painter, QRectF(kMargin, 120, kContentWidth, 90), Qt::AlignRight,
             report.printedOn.toString(QStringLiteral("yyyy-MM-dd")), pageFont(36));
    const QFont font = pageFont(42);
    drawText(painter, QRectF(kMargin, 250, kContentWidth, 70), Qt::AlignLeft,
             QStringLiteral("なまえ：%1").arg(report.pupilCaption), font);
    drawText(painter, QRectF(kMargin, 320, kContentWidth, 70), Qt::AlignLeft,
             QStringLiteral("パターン：%1").arg(report.patternCaption), font);
    QString tests = QStringLiteral("テスト：%1回").arg(report.attempts.size());
    // The date range is added only when there are tests, since front() and back() need at least
    // one.
    if (!report.attempts.empty()) {
        tests += QStringLiteral("（%1 〜 %2）")
                     .arg(report.attempts.front()->date.toString(QStringLiteral("yyyy-MM-dd")),
                          report.attempts.back()->date.toString(QStringLiteral("yyyy-MM-dd")));
    }
    drawText(painter, QRectF(kMargin, 390, kContentWidth, 70), Qt::AlignLeft, tests, font);
}

// Builds a new chart and lays it out at kChartLayoutSize. It then renders the scene into the
// chart's box on the page, keeping the aspect ratio, so the chart may not fill the whole box.
void paintChart(QPainter& painter, const PupilReport& report) {
    // The scene owns the chart.
    QGraphicsScene scene;
    QChart* chart = makeProgressChart(report.points(), QString());
    scene.addItem(chart);
    chart->setGeometry(QRectF(QPointF(0, 0), kChartLayoutSize));
    scene.setSceneRect(chart->geometry());
    scene.render(&painter, QRectF(kMargin, kChartTop, kContentWidth, kChartHeight),
                 scene.sceneRect(), Qt::KeepAspectRatio);
}

// Column numbers follow the order of kColumns; the default case is column 4, the time used.
QString cellText(const domain::Attempt& attempt, std::size_t column) {
    switch (column) {
        case 0:
            return QStringLiteral("%1 %2").arg(attempt.date.toString(QStringLiteral("yyyy-MM-dd")),
                                               attempt.time.toString(QStringLiteral("HH:mm")));
        case 1:
            return QStringLiteral("%1分").arg(attempt.timeLimitMinutes);
        case 2:
            return QStringLiteral("%1点").arg(attempt.score);
        case 3:
            return QString::number(attempt.misses);
        default:
            return minutesAndSeconds(attempt.secondsUsed);
    }
}

// Each cell is inset 10 on the left and 30 on the right of its column. A grey rule is drawn under
// every row, including the header.
void paintRow(QPainter& painter, double top, const std::array<QString, kColumns.size()>& cells,
              const QFont& font) {
    double left = kMargin;
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
        drawText(painter, QRectF(left + 10, top, kColumns[c].width - 40, kRowHeight),
                 kColumns[c].alignment, cells[c], font);
        left += kColumns[c].width;
    }
    painter.setPen(QPen(kRule, 2));
    painter.drawLine(QPointF(kMargin, top + kRowHeight), QPointF(kMargin + 1800, top + kRowHeight));
}

// Paints rows [first, last) of the table from the top given, under a header row.
void paintTable(QPainter& painter, const PupilReport& report, double top, std::size_t first,
                std::size_t last) {
    // The header row of column titles is painted in bold on every page that has a table.
    std::array<QString, kColumns.size()> cells;
    for (std::size_t c = 0; c < kColumns.size(); ++c)
        cells[c] = storage::recordColumnTitle(kColumns[c].column);
    paintRow(painter, top, cells, pageFont(36, true));
    const QFont font = pageFont(36);
    for (std::size_t row = first; row < last; ++row) {
        top += kRowHeight;
        for (std::size_t c = 0; c < kColumns.size(); ++c) {
            cells[c] = cellText(*report.attempts[row], c);
        }
        paintRow(painter, top, cells, font);
    }
}

void paintFooter(QPainter& painter, const PupilReport& report, int page, int pages) {
    drawText(painter, QRectF(kMargin, kPageHeight - 170, kContentWidth, 60), Qt::AlignLeft,
             report.pupilCaption, pageFont(32));
    drawText(painter, QRectF(kMargin, kPageHeight - 170, kContentWidth, 60), Qt::AlignRight,
             QStringLiteral("%1 / %2").arg(page).arg(pages), pageFont(32));
}

}  // namespace

// Makes one point per attempt, in the same order, joining each attempt's date and time into one
// QDateTime.
std::vector<ProgressPoint> PupilReport::points() const {
    std::vector<ProgressPoint> result;
    result.reserve(attempts.size());
    for (const domain::Attempt* attempt : attempts) {
        result.push_back(
            {QDateTime(attempt->date, attempt->time), attempt->score, attempt->secondsUsed});
    }
    return result;
}

// With 23 rows on the first page and 46 on later ones, 50 tests take 1 + (50 − 23 + 45) / 46 = 2
// pages. No tests still take 1 page.
int reportPageCount(const PupilReport& report) {
    const int rows = int(report.attempts.size());
    if (rows <= rowsOnFirstPage()) return 1;
    return 1 + (rows - rowsOnFirstPage() + rowsOnLaterPage() - 1) / rowsOnLaterPage();
}

bool paintPupilReport(QPagedPaintDevice& device, const PupilReport& report) {
    // The page is prepared before the painter begins on the device, and the page coordinates are
    // set after it begins.
    print::prepareA4Page(device);
    QPainter painter;
    if (!painter.begin(&device)) return false;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    print::setA4PageCoordinates(painter);
    const int pages = reportPageCount(report);
    std::size_t row = 0;
    bool painted = true;
    // The loop stops when a new page cannot be started. The painter is still ended below.
    for (int page = 1; page <= pages && painted; ++page) {
        if (page > 1 && !device.newPage()) {
            painted = false;
            break;
        }
        double top = kTableTop;
        std::size_t rows = std::size_t(rowsOnLaterPage());
        if (page == 1) {
            paintHeading(painter, report);
            paintChart(painter, report);
            top = kFirstTableTop;
            rows = std::size_t(rowsOnFirstPage());
        }
        // last is limited by the number of attempts, so the final page may be only partly filled.
        const std::size_t last = std::min(report.attempts.size(), row + rows);
        paintTable(painter, report, top, row, last);
        row = last;
        paintFooter(painter, report, page, pages);
    }
    // Succeeds only when both the painter's end and every new page succeeded.
    return painter.end() && painted;
}

std::optional<QByteArray> pupilReportPdf(const PupilReport& report) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("れんしゅうの　きろく　%1").arg(report.pupilCaption));
        writer.setCreator(QStringLiteral("poratta-keisan-teacher"));
        // 300 dots per inch.
        writer.setResolution(300);
        if (!paintPupilReport(writer, report)) return std::nullopt;
    }
    // An empty result counts as failure, like a failed paint.
    if (bytes.isEmpty()) return std::nullopt;
    return bytes;
}

}  // namespace teacher
