#include <QApplication>
#include <QIcon>

#include "app/AppContext.h"
#include "app/Screens.h"
#include "layout/Pictures.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Screens come and go (the menu is closed while a test runs), so the
    // program ends only through the menu's "おわり".
    QApplication::setQuitOnLastWindowClosed(false);
    // One look on every desktop, with button colours that show.
    QApplication::setStyle(QStringLiteral("Fusion"));
    AppContext app;
    QApplication::setWindowIcon(
        QIcon(layout::loadPicture(app.filePath(QStringLiteral("pas2t\\icon.gif")))));
    startProgram(app);
    return QApplication::exec();
}
