#include <QApplication>
#include <QIcon>

#include "app/AppContext.h"
#include "app/Screens.h"
#include "layout/Controls.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Screens come and go (the menu is closed while a test runs), so the
    // program ends only through the menu's "おわり".
    QApplication::setQuitOnLastWindowClosed(false);
    // The design's flat colours on every desktop, whatever its theme.
    layout::useProgramLook();
    AppContext app;
    QApplication::setWindowIcon(QIcon(app.filePath(QStringLiteral("pas2t\\icon.gif"))));
    startProgram(app);
    return QApplication::exec();
}
