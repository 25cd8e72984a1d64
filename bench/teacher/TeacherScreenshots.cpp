// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's window with a month of a made-up class's tests (and one damaged line), each
// tab rendered offscreen to a PNG file, a pupil's report and the class's review sheet as PDF
// files, to look at:
//
//   QT_QPA_PLATFORM=offscreen build/bench/teacher/teacher-screenshots /tmp/teacher

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

#include "MadeUpClass.h"
#include "storage/AttemptLog.h"
#include "teacher/ExportFile.h"
#include "teacher/FilterChoices.h"
#include "teacher/MissedFactsTab.h"
#include "teacher/ProgressTab.h"
#include "teacher/TeacherWindow.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    const QString prefix =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/teacher");
    QTemporaryDir folder;
    madeup::ClassShape shape;  // 30 pupils, 20 tests each, over November
    if (!madeup::writeRecordFiles(folder.path(), madeup::madeUpAttempts(shape))) return 1;
    QFile damaged(storage::AttemptLog(folder.path()).fileOf(QStringLiteral("pupil03")));
    if (!damaged.open(QIODevice::Append) || damaged.write("2026-11-0") < 0) return 1;
    damaged.close();

    teacher::TeacherWindow window(folder.path(), QDir::tempPath());
    window.show();
    // At its full size whatever the offscreen screen: shown, the window fits the screen's work
    // area, which would make the pictures smaller.
    window.resize(1040, 700);
    teacher::choosePupil(*window.progressTab()->pupilBox(), QStringLiteral("pupil07"));
    for (int tab = 0; tab < window.tabs()->count(); ++tab) {
        window.tabs()->setCurrentIndex(tab);
        QApplication::processEvents();
        const QString path = QStringLiteral("%1-%2.png").arg(prefix).arg(tab + 1);
        if (!window.grab().save(path)) return 1;
        QTextStream(stdout) << path << " " << window.tabs()->tabText(tab) << "\n";
    }
    // The pupil's report as printed, for pdftoppm to turn into a picture.
    const QString report = prefix + QStringLiteral("-report.pdf");
    const teacher::ExportOutcome saved = window.progressTab()->saveReportTo(report);
    if (!saved.written) return 1;
    QTextStream(stdout) << report << "\n";
    // The review sheet of the facts the class missed most, with its key.
    const QString review = prefix + QStringLiteral("-review.pdf");
    window.missedFactsTab()->answerKeyBox()->setChecked(true);
    QString problem;
    if (!window.missedFactsTab()->saveReviewTo(review, &problem)) return 1;
    QTextStream(stdout) << review << "\n";
    return 0;
}
