// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include "teacher/ClassFolder.h"

class QLabel;
class QPushButton;

namespace teacher {

// The class folder: which one the window (and the pupils' program on this machine) uses and
// why, and the folder the teacher saves for both programs, chosen or forgotten here.
class SettingsTab : public QWidget {
    Q_OBJECT

  public:
    explicit SettingsTab(QWidget* parent = nullptr);

    void showFolder(const ClassFolder& inUse);

    // Saves the folder for both programs (an empty one forgets it); false, told in the window,
    // when the setting cannot be written.
    bool saveFolder(const QString& folder);

    QLabel* folderLabel() const { return folderLabel_; }
    QLabel* reasonLabel() const { return reasonLabel_; }
    QLabel* savedLabel() const { return savedLabel_; }
    QLabel* problemLabel() const { return problemLabel_; }
    QPushButton* chooseButton() const { return chooseButton_; }
    QPushButton* forgetButton() const { return forgetButton_; }

  signals:
    // The saved folder changed: the folder in use may be another now.
    void savedFolderChanged();

  private:
    void chooseWithDialog();
    void showSaved();

    QLabel* folderLabel_;
    QLabel* reasonLabel_;
    QLabel* savedLabel_;
    QLabel* problemLabel_;
    QPushButton* chooseButton_;
    QPushButton* forgetButton_;
};

}  // namespace teacher
