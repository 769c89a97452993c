// The editor `kovra`: one main window; a second copy ends silently.

#include <QApplication>

#include "editor/frmmain.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kovra"));

    kovra::frmMain window;
    if (!window.startUp())
        return 0;
    window.centreOnScreen();
    window.show();
    return QApplication::exec();
}
