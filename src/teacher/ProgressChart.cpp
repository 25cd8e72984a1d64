// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/ProgressChart.h"

#include <QChart>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "fonts/Fonts.h"

namespace teacher {

namespace {

// Two colours told apart also by those who do not see red from green: a deep blue and an orange.
const QColor kScoreColour(0x1F, 0x4E, 0x9A);
const QColor kTimeColour(0xD9, 0x6C, 0x00);

// Milliseconds in one day; dateAxis pads each end of the date range by half of it.
constexpr qint64 kDayMs = 24 * 60 * 60 * 1000;

// Builds one line series from the points. The x value is the point's time in milliseconds since
// the epoch, as a double, which is what the date axis expects. The y value comes from the function
// pointer, and the captureless lambdas in makeProgressChart convert to that pointer.
QLineSeries* seriesOf(const std::vector<ProgressPoint>& points, const QString& name,
                      const QColor& colour, double (*value)(const ProgressPoint&)) {
    auto* series = new QLineSeries;
    series->setName(name);
    QPen pen(colour);
    pen.setWidthF(2.0);
    series->setPen(pen);
    series->setPointsVisible(true);
    QList<QPointF> values;
    values.reserve(static_cast<qsizetype>(points.size()));
    for (const ProgressPoint& point : points) {
        values.append(QPointF(double(point.when.toMSecsSinceEpoch()), value(point)));
    }
    // Sets all the points in one call rather than appending them one by one.
    series->replace(values);
    return series;
}

// Makes a value axis from 0 to top with whole-number labels. Six ticks give five equal steps. The
// axis line, labels and title take the colour of the series they belong to, so each line can be
// matched to its axis.
QValueAxis* valueAxis(const QString& title, double top, const QColor& colour) {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setRange(0, top);
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setTickCount(6);
    axis->setLinePenColor(colour);
    axis->setLabelsColor(colour);
    axis->setTitleBrush(colour);
    return axis;
}

// The dates the points span, a day wider at each end so that a first and last point do not sit
// on the frame, and a single test still makes a chart.
QDateTimeAxis* dateAxis(const std::vector<ProgressPoint>& points) {
    auto* axis = new QDateTimeAxis;
    axis->setFormat(QStringLiteral("M/d"));
    axis->setTitleText(QStringLiteral("日づけ"));
    // With no points, both ends are the current time, so the axis still spans one padded day.
    QDateTime first = QDateTime::currentDateTime();
    QDateTime last = first;
    if (!points.empty()) {
        first = points.front().when;
        last = points.back().when;
    }
    axis->setRange(first.addMSecs(-kDayMs / 2), last.addMSecs(kDayMs / 2));
    // Counts the whole days from first to last, at least one, and shows that many plus two ticks,
    // kept between 3 and 8. For example, 2 days give 4 ticks, and 30 days give 8.
    const qint64 days = std::max<qint64>(1, first.daysTo(last));
    axis->setTickCount(int(std::clamp<qint64>(days + 2, 3, 8)));
    return axis;
}

}  // namespace

// Once addSeries and addAxis are called, the chart holds the series and the axes. The caller takes
// the chart itself.
QChart* makeProgressChart(const std::vector<ProgressPoint>& points, const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setTitleFont(fonts::designFont(11, true));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(fonts::designFont(9.5, false));

    QLineSeries* scores = seriesOf(points, QString::fromUtf8(kScoreSeriesName), kScoreColour,
                                   [](const ProgressPoint& point) { return double(point.score); });
    QLineSeries* minutes =
        seriesOf(points, QString::fromUtf8(kTimeSeriesName), kTimeColour,
                 [](const ProgressPoint& point) { return point.secondsUsed / 60.0; });
    chart->addSeries(scores);
    chart->addSeries(minutes);

    QDateTimeAxis* dates = dateAxis(points);
    int longest = 0;
    for (const ProgressPoint& point : points) longest = std::max(longest, point.secondsUsed);
    // A multiple of five minutes at the top, so the six ticks fall on whole minutes.
    const double topMinutes = 5.0 * std::max(1.0, std::ceil(longest / 60.0 / 5.0));
    QValueAxis* scoreAxis = valueAxis(QString::fromUtf8(kScoreSeriesName), 100, kScoreColour);
    QValueAxis* timeAxis = valueAxis(QString::fromUtf8(kTimeSeriesName), topMinutes, kTimeColour);
    for (QAbstractAxis* axis :
         {static_cast<QAbstractAxis*>(dates), static_cast<QAbstractAxis*>(scoreAxis),
          static_cast<QAbstractAxis*>(timeAxis)}) {
        axis->setLabelsFont(fonts::designFont(8.5, false));
        axis->setTitleFont(fonts::designFont(9, false));
    }
    // The axes are added to the chart before any series attaches to them.
    chart->addAxis(dates, Qt::AlignBottom);
    chart->addAxis(scoreAxis, Qt::AlignLeft);
    chart->addAxis(timeAxis, Qt::AlignRight);
    scores->attachAxis(dates);
    scores->attachAxis(scoreAxis);
    minutes->attachAxis(dates);
    minutes->attachAxis(timeAxis);
    return chart;
}

}  // namespace teacher
