// SPDX-License-Identifier: GPL-3.0-or-later
// An editor for the recovery test to kill: starts with the lock and the state
// folder it is given, makes a few edits as a pupil would, and once the kept
// copy is written prints "written" and the program's bytes in hex, then waits
// to be killed.

#include <QApplication>

#include <cstdio>

#include "editor/window/mainwindow.h"
#include "editor/document/programdocument.h"
#include "editor/window/recoveryfile.h"
#include "programbytes.h"
#include "testhooks.h"

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fputs("usage: recovery_probe LOCK STATE-FOLDER\n", stderr);
        return 2;
    }
    using namespace kovra;
    MainWindow window(std::make_unique<TestHooks>(), QString::fromLocal8Bit(argv[1]));
    window.setRecoveryFolder(QString::fromLocal8Bit(argv[2]));
    window.setStartupDeviceCheck([] {});
    if (!window.startUp())
        return 3;
    window.show();
    QObject::connect(&window.recoveryFile(), &RecoveryFile::written, &window, [&window] {
        std::printf("written %s\n", test::programBytes(window.program()).toHex().constData());
        std::fflush(stdout);
    });
    ProgramDocument &doc = window.document();
    doc.placeColor(0, PaletteTile::forColor(LightColor::Red));
    doc.setTimeCode(0, 6);
    doc.placeColor(2, PaletteTile::forColor(LightColor::Purple));
    doc.placeMarker(0, PaletteTile::repeatStart());
    doc.placeMarker(2, PaletteTile::repeatEnd());
    doc.placeSensorTile(0, PaletteTile::ledA(1));   // one slot: no file holds it
    doc.setLightThreshold(-1);
    doc.toggleSoundPanel();                         // shown with the sensor off
    doc.setSoundThreshold(3);
    return QApplication::exec();
}
