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
    doc.apply({.kind = EditKind::PlaceColor, .at = 0, .tile = PaletteTile::forColor(LightColor::Red)});
    doc.apply({.kind = EditKind::SetTimeCode, .at = 0, .value = 6});
    doc.apply({.kind = EditKind::PlaceColor, .at = 2, .tile = PaletteTile::forColor(LightColor::Purple)});
    doc.apply({.kind = EditKind::PlaceMarker, .at = 0, .tile = PaletteTile::repeatStart()});
    doc.apply({.kind = EditKind::PlaceMarker, .at = 2, .tile = PaletteTile::repeatEnd()});
    doc.apply({.kind = EditKind::PlaceSensorTile, .at = 0, .tile = PaletteTile::ledA(1)});   // one slot: no file holds it
    doc.apply({.kind = EditKind::SetLightThreshold, .value = -1});
    doc.apply({.kind = EditKind::ToggleSoundPanel});                         // shown with the sensor off
    doc.apply({.kind = EditKind::SetSoundThreshold, .value = 3});
    return QApplication::exec();
}
