// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "app/AppContext.h"
#include "app/ScreenFlow.h"
#include "domain/QuizChoice.h"
#include "support/FindControl.h"
#include "ui/Controls.h"

using domain::LayoutSize;

// The design's factor of a layout: 800x600 as drawn, 1024x768 1.25 times larger.
inline double designFactor(LayoutSize size) { return size == LayoutSize::Large ? 1.25 : 1.0; }
inline constexpr LayoutSize kBothLayouts[] = {LayoutSize::Standard, LayoutSize::Large};
// The layout as a row of a table names it.
inline const char* layoutName(LayoutSize size) {
    return size == LayoutSize::Large ? "1024x768" : "800x600";
}

// A whole program for a screen test: a temporary program folder with an
// empty kei2/ (and, on request, the built pictures and help texts), the
// screens installed, and an end of the program that is only counted.
class ScreenHarness {
  public:
    ScreenHarness() {
        ui::useProgramLook();
        app.files.setFolder(folder.path());
        app.listsFolder = folder.path();
        QDir(folder.path()).mkdir(QStringLiteral("kei2"));
        app::installScreens(app);
        app.screens.setEndHandler([this] { ++endCount; });
    }

    // Copies pas2t/ and se2t/ of the built program folder into the test's folder.
    void copyProgramFiles() {
        for (const char* sub : {"pas2t", "se2t"}) {
            const QDir source(QStringLiteral(PORATTA_PROGRAM_DIR "/") + QLatin1String(sub));
            QDir(folder.path()).mkdir(QLatin1String(sub));
            for (const QString& name : source.entryList(QDir::Files)) {
                QFile::copy(source.filePath(name),
                            QDir(folder.path()).filePath(QLatin1String(sub) + '/' + name));
            }
        }
    }

    QString path(const QString& relative) const { return QDir(folder.path()).filePath(relative); }

    // Puts a file of the program's own (a picture, a help text) in place of the copied one.
    bool writeFile(const QString& relative, const QByteArray& bytes) const {
        QDir(folder.path()).mkpath(QFileInfo(relative).path());
        QFile::remove(path(relative));
        QFile file(path(relative));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    app::ScreenRegistry::Status status(app::ScreenId id) const { return app.screens.status(id); }

    template <class Screen>
    Screen* screen(app::ScreenId id) const {
        return app.screens.windowAs<Screen>(id);
    }

    QTemporaryDir folder;
    app::AppContext app;
    int endCount = 0;
};

// A left click, as a pupil makes it with the mouse.
inline void click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }

// A click as a pupil makes it: only on a control that can be seen.
inline bool pupilClicks(QWidget* control) {
    if (control == nullptr || !control->isVisible()) {
        qWarning("not visible: %s", control ? qPrintable(control->objectName()) : "null");
        return false;
    }
    click(control);
    return true;
}
