// SPDX-License-Identifier: GPL-3.0-or-later
// The program document says exactly what an edit changed, and opening a file
// replaces the program in one step.
#include <QSignalSpy>
#include <QTest>

#include "editor/document/programdocument.h"
#include "model/programfile.h"
#include "windowfixture.h"

using namespace kovra;

namespace {

// Red, Blue, Green, White on steps 1-4, a repeat start on 2 and an end on 4.
void fourSteps(ProgramDocument &doc)
{
    const int colours[] = {1, 5, 3, 0};
    for (int i = 0; i < 4; ++i)
        doc.apply({.kind = EditKind::PlaceColor, .at = i, .tile = PaletteTile::led(colours[i])});
    doc.apply({.kind = EditKind::PlaceMarker, .at = 1, .tile = PaletteTile::repeatStart()});
    doc.apply({.kind = EditKind::PlaceMarker, .at = 3, .tile = PaletteTile::repeatEnd()});
    // Clearing modified here means modifiedChanged fires only from the edit under test. The
    // history is not cleared here, so callers that count steps clear it themselves.
    doc.setModified(false);
}

// A QSignalSpy records only emissions made after it is built, so Spies has to be constructed after
// the setup edits.
struct Spies {
    explicit Spies(ProgramDocument &doc)
        : steps(&doc, &ProgramDocument::stepsChanged)
        , markers(&doc, &ProgramDocument::markersChanged)
        , sensors(&doc, &ProgramDocument::sensorsChanged)
        , modified(&doc, &ProgramDocument::modifiedChanged)
        , replaced(&doc, &ProgramDocument::replaced)
    {
    }
    // "first-last" of the one range signal, "" when none, "many" otherwise.
    static QString range(const QSignalSpy &spy)
    {
        // No emission reads as "", and more than one reads as "many". A single emission of (1, 3)
        // reads as "2-4", because both 0-based arguments are shown 1-based.
        if (spy.isEmpty())
            return {};
        if (spy.size() > 1)
            return QStringLiteral("many");
        return QStringLiteral("%1-%2").arg(spy.at(0).at(0).toInt() + 1).arg(spy.at(0).at(1).toInt() + 1);
    }
    QSignalSpy steps, markers, sensors, modified, replaced;
};

} // namespace

class tst_ProgramDocument : public QObject {
    Q_OBJECT

private slots:
    void editsNameWhatChanged_data();
    void editsNameWhatChanged();
    void undoNamesWhatItRestores();
    void openingAFileIsOneReplacedSignal();
    void aRefusedFileChangesNothing();
};

void tst_ProgramDocument::editsNameWhatChanged_data()
{
    QTest::addColumn<QString>("edit");
    // The steps and markers columns hold Spies::range strings, with "" for no signal. sensors and
    // modified only ask whether that signal fired at all.
    QTest::addColumn<QString>("steps");     // shown 1-based
    QTest::addColumn<QString>("markers");
    QTest::addColumn<bool>("sensors");
    QTest::addColumn<bool>("modified");     // modifiedChanged emitted
    QTest::addColumn<bool>("undoStep");

    QTest::newRow("colour on an empty step") << "colour 7" << "7-7" << "" << false << true << true;
    QTest::newRow("colour over a colour") << "colour 1" << "1-1" << "" << false << true << true;
    QTest::newRow("time") << "time 3" << "3-3" << "" << false << true << true;
    QTest::newRow("delete step") << "clear 2" << "2-2" << "" << false << true << true;
    // Deleting or inserting a column reports a span of steps and markers rather than the single
    // column touched.
    QTest::newRow("delete a column") << "delete column 2" << "2-4" << "2-4" << false << true << true;
    QTest::newRow("add a column") << "insert column 1" << "1-5" << "2-5" << false << true << true;
    QTest::newRow("marker") << "start 6" << "" << "6-6" << false << true << true;
    // fourSteps already ends a repeat on step 4, and a repeat end on step 3 is refused. The
    // refusal emits nothing and leaves no undo step.
    QTest::newRow("refused marker") << "end 3" << "" << "" << false << false << false;
    QTest::newRow("remove marker") << "remove marker 4" << "" << "4-4" << false << true << true;
    QTest::newRow("sensor tile") << "sensor tile" << "" << "" << true << true << true;
    QTest::newRow("sound panel") << "sound panel" << "" << "" << true << true << true;
    QTest::newRow("light threshold") << "light threshold" << "" << "" << true << true << true;
    // A press emits modifiedChanged but changes no step or marker range and adds nothing to the
    // history.
    QTest::newRow("press") << "press 9" << "" << "" << false << true << false;
    // Reset reports steps 1-4 and markers 2-4, the ranges fourSteps filled, and adds an undo step
    // without emitting modifiedChanged.
    QTest::newRow("reset") << "reset" << "1-4" << "2-4" << false << false << true;
}

void tst_ProgramDocument::editsNameWhatChanged()
{
    QFETCH(QString, edit);
    QFETCH(QString, steps);
    QFETCH(QString, markers);
    QFETCH(bool, sensors);
    QFETCH(bool, modified);
    QFETCH(bool, undoStep);

    ProgramDocument doc;
    fourSteps(doc);
    // Cleared so that the count checked at the end holds only the edit under test.
    doc.history().clear();
    Spies spies(doc);
    // n is the row's last word as a 0-based index, so "delete column 2" gives 1. Rows ending in a
    // word, such as "sensor tile", give -1, and their branches do not use n.
    const int n = edit.section(QLatin1Char(' '), -1).toInt() - 1;
    if (edit.startsWith(QLatin1String("colour")))
        doc.apply({.kind = EditKind::PlaceColor, .at = n, .tile = PaletteTile::led(2)});
    else if (edit.startsWith(QLatin1String("time")))
        doc.apply({.kind = EditKind::SetTimeCode, .at = n, .value = 6});
    else if (edit.startsWith(QLatin1String("clear")))
        doc.apply({.kind = EditKind::ClearStep, .at = n});
    else if (edit.startsWith(QLatin1String("delete column")))
        doc.apply({.kind = EditKind::DeleteColumn, .at = n});
    else if (edit.startsWith(QLatin1String("insert column")))
        doc.apply({.kind = EditKind::InsertColumn, .at = n});
    else if (edit.startsWith(QLatin1String("start")))
        doc.apply({.kind = EditKind::PlaceMarker, .at = n, .tile = PaletteTile::repeatStart()});
    else if (edit.startsWith(QLatin1String("end")))
        doc.apply({.kind = EditKind::PlaceMarker, .at = n, .tile = PaletteTile::repeatEnd()});
    else if (edit.startsWith(QLatin1String("remove marker")))
        doc.apply({.kind = EditKind::RemoveMarker, .at = n});
    else if (edit == QLatin1String("sensor tile"))
        doc.apply({.kind = EditKind::PlaceSensorTile, .at = 0, .tile = PaletteTile::ledA(1)});
    else if (edit == QLatin1String("sound panel"))
        doc.apply({.kind = EditKind::ToggleSoundPanel});
    else if (edit == QLatin1String("light threshold"))
        QVERIFY(doc.apply({.kind = EditKind::SetLightThreshold, .value = 2}).accepted);
    else if (edit.startsWith(QLatin1String("press")))
        doc.apply({.kind = EditKind::PressStep, .at = n});
    else if (edit == QLatin1String("reset"))
        doc.apply({.kind = EditKind::ResetProgram});

    QCOMPARE(Spies::range(spies.steps), steps);
    QCOMPARE(Spies::range(spies.markers), markers);
    QCOMPARE(!spies.sensors.isEmpty(), sensors);
    QCOMPARE(!spies.modified.isEmpty(), modified);
    // Ordinary edits never emit replaced. That signal is left for loading a whole program.
    QVERIFY(spies.replaced.isEmpty());
    QCOMPARE(doc.history().count(), undoStep ? 1 : 0);
}

void tst_ProgramDocument::undoNamesWhatItRestores()
{
    ProgramDocument doc;
    fourSteps(doc);
    // Delete column 1, then spy only on the undo. Undo must report the whole restored span and
    // bring Red back to the first step.
    doc.apply({.kind = EditKind::DeleteColumn, .at = 0});
    Spies spies(doc);
    doc.history().undo();
    QCOMPARE(Spies::range(spies.steps), QStringLiteral("1-4"));
    QCOMPARE(Spies::range(spies.markers), QStringLiteral("1-4"));
    QVERIFY(spies.sensors.isEmpty());
    QCOMPARE(doc.program().step(0).color, std::optional<LightColor>(LightColor::Red));
}

void tst_ProgramDocument::openingAFileIsOneReplacedSignal()
{
    // Every step, time and marker in use: the file that used to redraw the
    // window once per field.
    LightProgram full;
    // Colours cycle through i % 8 and times through 1 + i % 21, so every colour and many time
    // codes appear. The second loop then alternates repeat starts and ends in pairs.
    for (int i = 0; i < LightProgram::kStepCount; ++i) {
        full.placeColor(i, PaletteTile::led(i % 8));
        full.setTimeCode(i, 1 + i % 21);
    }
    for (int i = 0; i < LightProgram::kStepCount; i += 2) {
        full.placeMarker(i, PaletteTile::repeatStart());
        full.placeMarker(i + 1, PaletteTile::repeatEnd());
    }
    full.toggleSoundPanel();
    full.clickSound(true);
    WindowFixture f;
    const QString path = f.dir.filePath(QStringLiteral("full.dat"));
    // writeProgramFile's result is tested as false when the file was written.
    QVERIFY(!writeProgramFile(full, QFile::encodeName(path).toStdString()));

    Spies spies(f.document());
    // The fixture's hooks answer the open dialog with this path, so triggering mnuFileOpen loads
    // the file without user input.
    f.hooks->openPaths = {path};
    f.window->action(QStringLiteral("mnuFileOpen"))->trigger();
    // Loading goes through one replaced signal. None of the per-field signals fire, nor does
    // modifiedChanged.
    QCOMPARE(spies.replaced.size(), 1);
    QVERIFY(spies.steps.isEmpty());
    QVERIFY(spies.markers.isEmpty());
    QVERIFY(spies.sensors.isEmpty());
    QVERIFY(spies.modified.isEmpty());
    // The window redraws the whole program on replaced, once.
    QCOMPARE(spies.replaced.size(), 1);
    QVERIFY(f.program().sameContent(full));
}

void tst_ProgramDocument::aRefusedFileChangesNothing()
{
    WindowFixture f;
    fourSteps(f.document());
    const LightProgram before = f.program();
    const QString path = f.dir.filePath(QStringLiteral("short.dat"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Writes a ten-byte file that the loader refuses.
    file.write(QByteArray(10, '\x01'));
    file.close();

    Spies spies(f.document());
    f.hooks->openPaths = {path};
    f.window->action(QStringLiteral("mnuFileOpen"))->trigger();
    // The refusal reaches the user as exactly one error through the hooks, and the document keeps
    // the program it had.
    QCOMPARE(f.hooks->errors.size(), 1);
    QVERIFY(spies.replaced.isEmpty() && spies.steps.isEmpty() && spies.markers.isEmpty());
    QVERIFY(f.program().sameContent(before));
}

QTEST_MAIN(tst_ProgramDocument)
#include "tst_programdocument.moc"
