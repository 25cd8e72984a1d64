// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/TeacherWindow.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "fonts/Fonts.h"
#include "print/SheetDialog.h"
#include "teacher/AttemptsTab.h"
#include "teacher/MissedFactsTab.h"
#include "teacher/ProgressTab.h"
#include "teacher/SettingsTab.h"
#include "teacher/WindowTitle.h"

namespace teacher {

TeacherWindow::TeacherWindow(std::optional<QString> commandLineFolder, QString executableFolder,
                             QWidget* parent)
    : QWidget(parent),
      commandLineFolder_(std::move(commandLineFolder)),
      executableFolder_(std::move(executableFolder)),
      data_(std::make_shared<ClassData>()) {
    setWindowTitle(teacherWindowTitle());
    setFont(layout::designFont(10.5, false));

    recordLabel_ = new QLabel(this);
    recordLabel_->setObjectName(QStringLiteral("recordLabel"));
    recordLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    problemLabel_ = new QLabel(this);
    problemLabel_->setObjectName(QStringLiteral("problemLabel"));
    problemLabel_->setWordWrap(true);
    problemLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    problemLabel_->setStyleSheet(QStringLiteral("color: #b00000;"));
    reloadButton_ = new QPushButton(QStringLiteral("読みなおす"), this);
    reloadButton_->setToolTip(QStringLiteral("クラスのフォルダの記録を、もう一度読みます"));
    auto* top = new QHBoxLayout;
    top->addWidget(recordLabel_, 1);
    top->addWidget(reloadButton_);

    tabs_ = new QTabWidget(this);
    attemptsTab_ = new AttemptsTab(tabs_);
    progressTab_ = new ProgressTab(tabs_);
    missedFactsTab_ = new MissedFactsTab(tabs_);
    settingsTab_ = new SettingsTab(tabs_);
    tabs_->addTab(attemptsTab_, QStringLiteral("テスト"));
    tabs_->addTab(progressTab_, QStringLiteral("グラフ"));
    tabs_->addTab(missedFactsTab_, QStringLiteral("まちがえた問題"));
    tabs_->addTab(embeddedSheets(), QStringLiteral("プリント"));
    tabs_->addTab(settingsTab_, QStringLiteral("設定"));

    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addWidget(problemLabel_);
    column->addWidget(tabs_, 1);

    connect(reloadButton_, &QPushButton::clicked, this, &TeacherWindow::reload);
    connect(attemptsTab_, &AttemptsTab::recordChanged, this, &TeacherWindow::reload);
    connect(settingsTab_, &SettingsTab::savedFolderChanged, this, &TeacherWindow::reload);
    resize(1040, 700);
    reload();
}

// The worksheet program's window, as one tab: it has no window of its own to close here.
QWidget* TeacherWindow::embeddedSheets() {
    sheetsTab_ = new sheets::SheetDialog(std::nullopt, tabs_);
    sheetsTab_->setWindowFlags(Qt::Widget);
    if (auto* buttons = sheetsTab_->findChild<QDialogButtonBox*>()) {
        for (QAbstractButton* button : buttons->buttons()) {
            if (buttons->buttonRole(button) == QDialogButtonBox::RejectRole) button->hide();
        }
    }
    // Should anything still end the dialog, the tab keeps showing it.
    connect(sheetsTab_, &QDialog::finished, sheetsTab_, &QWidget::show);
    return sheetsTab_;
}

void TeacherWindow::reload() {
    folder_ = classFolderInUse(commandLineFolder_, executableFolder_);
    auto data = std::make_shared<ClassData>(
        folder_.problem.isEmpty() ? loadClassData(folder_.folder) : ClassData{});
    data_ = std::move(data);
    attemptsTab_->showData(data_);
    progressTab_->showData(data_);
    missedFactsTab_->showData(data_);
    settingsTab_->showFolder(folder_);
    showReading();
}

void TeacherWindow::showReading() {
    const QString folder = folder_.folder.isEmpty() ? QStringLiteral("（なし）")
                                                    : QDir::toNativeSeparators(folder_.folder);
    recordLabel_->setText(QStringLiteral("クラスのフォルダ：%1　　子ども %2人　テスト %3回")
                              .arg(folder)
                              .arg(data_->pupils.size())
                              .arg(data_->reading.attempts.size()));
    QStringList notes;
    if (!folder_.problem.isEmpty())
        notes << folder_.problem;
    else
        notes << readingNotes(*data_);
    problemLabel_->setText(notes.join(u'\n'));
    problemLabel_->setVisible(!notes.isEmpty());
}

}  // namespace teacher
