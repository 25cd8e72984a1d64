// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "teacher/ClassData.h"
#include "teacher/ClassFolder.h"

class QLabel;
class QPushButton;
class QTabWidget;

namespace print {
class SheetDialog;
}

namespace teacher {

class AttemptsTab;
class MissedFactsTab;
class ProgressTab;
class SettingsTab;

// "ポラッタ計算 せんせい": the class's record read from the class folder, in tabs (the tests,
// the progress chart, the facts missed most, the worksheets, the settings), with what could not
// be read told above them.
class TeacherWindow : public QWidget {
    Q_OBJECT

  public:
    // The folder given on the command line, if any, and the executable's folder (for the
    // portable program folder's kei2/).
    TeacherWindow(std::optional<QString> commandLineFolder, QString executableFolder,
                  QWidget* parent = nullptr);

    // Reads the class folder again (a pupil may have finished a test meanwhile).
    void reload();

    const ClassFolder& folderInUse() const { return folder_; }
    const ClassData& data() const { return *data_; }

    QTabWidget* tabs() const { return tabs_; }
    AttemptsTab* attemptsTab() const { return attemptsTab_; }
    ProgressTab* progressTab() const { return progressTab_; }
    MissedFactsTab* missedFactsTab() const { return missedFactsTab_; }
    print::SheetDialog* sheetsTab() const { return sheetsTab_; }
    SettingsTab* settingsTab() const { return settingsTab_; }
    QLabel* recordLabel() const { return recordLabel_; }
    QLabel* problemLabel() const { return problemLabel_; }
    QPushButton* reloadButton() const { return reloadButton_; }

  private:
    QWidget* embeddedSheets();
    void showReading();

    std::optional<QString> commandLineFolder_;
    QString executableFolder_;
    ClassFolder folder_;
    std::shared_ptr<const ClassData> data_;
    QLabel* recordLabel_;
    QLabel* problemLabel_;
    QPushButton* reloadButton_;
    QTabWidget* tabs_;
    AttemptsTab* attemptsTab_;
    ProgressTab* progressTab_;
    MissedFactsTab* missedFactsTab_;
    print::SheetDialog* sheetsTab_;
    SettingsTab* settingsTab_;
};

}  // namespace teacher
