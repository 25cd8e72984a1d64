// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

class QChart;

// How a pupil's tests of one pattern went over the days: the score and the time used.
namespace teacher {

struct ProgressPoint {
    QDateTime when;
    int score = 0;
    int secondsUsed = 0;
};

inline constexpr char kScoreSeriesName[] = "点数";
inline constexpr char kTimeSeriesName[] = "かかった時間（分）";

// A chart of the points: the score against the left axis (0 to 100), the minutes used against
// the right one, over the dates. The caller owns the chart.
QChart* makeProgressChart(const std::vector<ProgressPoint>& points, const QString& title);

}  // namespace teacher
