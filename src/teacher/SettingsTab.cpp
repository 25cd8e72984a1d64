// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/SettingsTab.h"

#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "storage/FileLocations.h"

namespace teacher {

namespace {

// Labels wrap long paths and can be selected with the mouse, so a folder path can be copied.
QLabel* selectableLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

// showSaved at the end fills the saved-folder label and the forget button's state before
// showFolder is first called.
SettingsTab::SettingsTab(QWidget* parent) : QWidget(parent) {
    auto* inUse = new QGroupBox(QStringLiteral("いま使っているフォルダ"), this);
    folderLabel_ = selectableLabel(inUse);
    folderLabel_->setObjectName(QStringLiteral("folderLabel"));
    reasonLabel_ = selectableLabel(inUse);
    reasonLabel_->setObjectName(QStringLiteral("reasonLabel"));
    auto* inUseForm = new QFormLayout(inUse);
    inUseForm->addRow(QStringLiteral("フォルダ"), folderLabel_);
    inUseForm->addRow(QStringLiteral("理由"), reasonLabel_);

    auto* saved = new QGroupBox(QStringLiteral("クラスのフォルダ（この画面で選ぶ）"), this);
    savedLabel_ = selectableLabel(saved);
    savedLabel_->setObjectName(QStringLiteral("savedLabel"));
    problemLabel_ = selectableLabel(saved);
    problemLabel_->setObjectName(QStringLiteral("problemLabel"));
    // Problems are shown in dark red.
    problemLabel_->setStyleSheet(QStringLiteral("color: #b00000;"));
    chooseButton_ = new QPushButton(QStringLiteral("フォルダを選ぶ…"), saved);
    forgetButton_ = new QPushButton(QStringLiteral("選んだフォルダを忘れる"), saved);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chooseButton_);
    buttons->addWidget(forgetButton_);
    buttons->addStretch(1);
    auto* savedColumn = new QVBoxLayout(saved);
    savedColumn->addWidget(savedLabel_);
    savedColumn->addLayout(buttons);
    savedColumn->addWidget(problemLabel_);

    auto* order = new QLabel(
        QStringLiteral(
            "テストの記録（records）と上位10位のリスト（kei2）をおくフォルダは、"
            "子どものプログラムもこのプログラムも、次の順に、さいしょに当てはまるものを"
            "使います。\n"
            "１．コマンドラインの --data-dir\n"
            "２．環境変数 %1\n"
            "３．この画面で選んだクラスのフォルダ（このコンピューターのこのユーザーの設定）\n"
            "４．プログラムと同じフォルダの kei2（書きこめるとき）\n"
            "５．ユーザーのデータフォルダ（~/.local/share/poratta-keisan）\n"
            "クラスみんなの記録を集めるには、みんなが書きこめる共有フォルダを選んでください。")
            .arg(QLatin1String(storage::kListsFolderVariable)),
        this);
    order->setWordWrap(true);

    auto* column = new QVBoxLayout(this);
    column->addWidget(inUse);
    column->addWidget(saved);
    column->addWidget(order);
    column->addStretch(1);

    connect(chooseButton_, &QPushButton::clicked, this, &SettingsTab::chooseWithDialog);
    // Forgetting saves an empty folder through saveFolder, so the same failure message and the
    // same signal apply as for choosing a folder.
    connect(forgetButton_, &QPushButton::clicked, this, [this] { saveFolder(QString()); });
    showSaved();
}

// The folder's problem, when it has one, is shown in place of the reason for its source. The
// saved-folder part is refreshed too.
void SettingsTab::showFolder(const ClassFolder& inUse) {
    folderLabel_->setText(inUse.folder.isEmpty() ? QStringLiteral("（なし）")
                                                 : QDir::toNativeSeparators(inUse.folder));
    reasonLabel_->setText(inUse.problem.isEmpty() ? folderSourceText(inUse.source) : inUse.problem);
    showSaved();
}

// The forget button is enabled only while a folder is saved.
void SettingsTab::showSaved() {
    const QString saved = storage::savedDataFolder();
    savedLabel_->setText(saved.isEmpty() ? QStringLiteral("選んでいません")
                                         : QDir::toNativeSeparators(saved));
    forgetButton_->setEnabled(!saved.isEmpty());
}

// On failure, it shows the problem, refreshes the label and emits no signal. On success, it clears
// the problem and emits savedFolderChanged. It returns whether the setting was saved.
bool SettingsTab::saveFolder(const QString& folder) {
    if (!storage::saveDataFolder(folder)) {
        problemLabel_->setText(
            QStringLiteral("設定を保存できませんでした（設定のファイルに書きこめません）。"));
        showSaved();
        return false;
    }
    problemLabel_->clear();
    showSaved();
    emit savedFolderChanged();
    return true;
}

// The dialog opens at the saved folder. Cancelling returns an empty path, and nothing is saved.
void SettingsTab::chooseWithDialog() {
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("クラスのフォルダを選ぶ"), storage::savedDataFolder());
    if (!folder.isEmpty()) saveFolder(folder);
}

}  // namespace teacher
