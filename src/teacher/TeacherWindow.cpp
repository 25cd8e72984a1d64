// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/TeacherWindow.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "fonts/Fonts.h"
#include "print/SheetDialog.h"
#include "teacher/AttemptsTab.h"
#include "teacher/MissedFactsTab.h"
#include "teacher/ProgressTab.h"
#include "teacher/SettingsTab.h"
#include "teacher/WindowTitle.h"
#include "ui/DesignLayout.h"
#include "ui/ScreenFit.h"

namespace teacher {

namespace {

// The size the window was laid out for; a smaller work area gets a smaller window whose tabs
// scroll.
constexpr QSize kFullSize(1040, 700);

// Puts the window, frame and all, inside the screen's work area (clear of panels), at its full
// size where there is room, centred.
void fitToWorkArea(QWidget* window, QScreen* screen) {
    const QRect available = screen->availableGeometry();
    const QMargins frame = ui::currentFrame(window);
    const QSize outer = kFullSize.grownBy(frame).boundedTo(available.size());
    const QRect placed = ui::centred(outer, available);
    window->setGeometry(
        QRect(placed.topLeft() + QPoint(frame.left(), frame.top()), outer.shrunkBy(frame)));
}

// Fits the window when it is first shown, and once more when the window manager has put its
// frame around it: the frame is known only then, and takes room of its own. Later changes of the
// frame (a window manager that drops it for a maximized window) leave the window as it is.
class WorkAreaFit : public QObject {
  public:
    explicit WorkAreaFit(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Show:
                if (!shownBefore_) {
                    shownBefore_ = true;
                    screen_ = ui::screenInUse();
                    frame_ = ui::currentFrame(window_);
                    fitToWorkArea(window_, screen_);
                }
                break;
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::WindowActivate:
                if (shownBefore_ && frame_.isNull() && !ui::currentFrame(window_).isNull()) {
                    frame_ = ui::currentFrame(window_);
                    // After the event, not inside the window system's own resizing.
                    QMetaObject::invokeMethod(
                        this, [this] { fitToWorkArea(window_, screen_); }, Qt::QueuedConnection);
                }
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QWidget* window_;
    QScreen* screen_ = nullptr;
    QMargins frame_;
    bool shownBefore_ = false;
};

// A tab's page that scrolls when the window is smaller than the page needs, rather than cutting
// it. The area itself takes no focus: Tab goes straight to the page's controls, and the area
// scrolls to show the control that has it.
QScrollArea* scrollingPage(QWidget* page, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidget(page);
    return area;
}

// Ctrl+Tab and Ctrl+PageDown show the next tab, Ctrl+Shift+Tab and Ctrl+PageUp the one before,
// wherever the focus is: a table or a date box would take them as their own keys.
void addTabSwitchKeys(QWidget* window, QTabWidget* tabs) {
    const auto step = [tabs](int by) {
        return [tabs, by] {
            const int count = tabs->count();
            if (count > 0) tabs->setCurrentIndex((tabs->currentIndex() + by + count) % count);
        };
    };
    const QKeyCombination next[] = {Qt::CTRL | Qt::Key_Tab, Qt::CTRL | Qt::Key_PageDown};
    const QKeyCombination previous[] = {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab,
                                        Qt::CTRL | Qt::SHIFT | Qt::Key_Tab,
                                        Qt::CTRL | Qt::Key_PageUp};
    for (const QKeyCombination keys : next) {
        QObject::connect(new QShortcut(QKeySequence(keys), window), &QShortcut::activated, tabs,
                         step(1));
    }
    for (const QKeyCombination keys : previous) {
        QObject::connect(new QShortcut(QKeySequence(keys), window), &QShortcut::activated, tabs,
                         step(-1));
    }
}

}  // namespace

TeacherWindow::TeacherWindow(std::optional<QString> commandLineFolder, QString executableFolder,
                             QWidget* parent)
    : QWidget(parent),
      commandLineFolder_(std::move(commandLineFolder)),
      executableFolder_(std::move(executableFolder)),
      data_(std::make_shared<ClassData>()) {
    setWindowTitle(teacherWindowTitle());
    setFont(fonts::designFont(10.5, false));

    recordLabel_ = new QLabel(this);
    recordLabel_->setObjectName(QStringLiteral("recordLabel"));
    recordLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long folder path wraps rather than widening the window past a small screen.
    recordLabel_->setWordWrap(true);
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
    tabs_->addTab(scrollingPage(attemptsTab_, tabs_), QStringLiteral("テスト"));
    tabs_->addTab(scrollingPage(progressTab_, tabs_), QStringLiteral("グラフ"));
    tabs_->addTab(scrollingPage(missedFactsTab_, tabs_), QStringLiteral("まちがえた問題"));
    tabs_->addTab(scrollingPage(embeddedSheets(), tabs_), QStringLiteral("プリント"));
    tabs_->addTab(scrollingPage(settingsTab_, tabs_), QStringLiteral("設定"));
    tabs_->setUsesScrollButtons(true);
    tabs_->tabBar()->setAccessibleName(QStringLiteral("タブ"));
    addTabSwitchKeys(this, tabs_);

    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addWidget(problemLabel_);
    column->addWidget(tabs_, 1);

    connect(reloadButton_, &QPushButton::clicked, this, &TeacherWindow::reload);
    connect(attemptsTab_, &AttemptsTab::recordChanged, this, &TeacherWindow::reload);
    connect(settingsTab_, &SettingsTab::savedFolderChanged, this, &TeacherWindow::reload);
    resize(kFullSize);
    new WorkAreaFit(this);
    reload();
}

// The worksheet program's window, as one tab: it has no window of its own to close here.
QWidget* TeacherWindow::embeddedSheets() {
    sheetsTab_ = new print::SheetDialog(std::nullopt, tabs_);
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
