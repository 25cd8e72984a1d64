// SPDX-License-Identifier: GPL-3.0-or-later

// The yardstick for the program's start-up: the plainest Qt Widgets window,
// about the menu's size, started and shown the way any Qt program is. With
// the argument "text" it shows one line of Japanese text, so that the cost of
// loading a font is in the yardstick too. compare_startup.sh runs it
// interleaved with the program.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <memory>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const bool withText = argc > 1 && QByteArray(argv[1]) == "text";
    std::unique_ptr<QWidget> window = withText
                                          ? std::make_unique<QLabel>(QStringLiteral("メニュー"))
                                          : std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("bare window"));
    window->resize(813, 589);
    window->show();
    return QApplication::exec();
}
