// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "domain/AttemptRecord.h"
#include "teacher/ProgressChart.h"

class QPagedPaintDevice;

namespace teacher {

// One pupil's tests of one pattern, for a parents' meeting: the progress chart and the table of
// the tests, on A4 pages.
struct PupilReport {
    QString pupilCaption;    // "taro（たろう）"
    QString patternCaption;  // "2　くりあがりの　ある　たしざん"
    std::vector<const domain::Attempt*> attempts;  // oldest first
    QDate printedOn;

    std::vector<ProgressPoint> points() const;
};

// How many pages the report takes.
int reportPageCount(const PupilReport& report);

// Paints the report on A4 pages; false when the device cannot be painted on.
bool paintPupilReport(QPagedPaintDevice& device, const PupilReport& report);

// The report as the bytes of a PDF document.
std::optional<QByteArray> pupilReportPdf(const PupilReport& report);

}  // namespace teacher
