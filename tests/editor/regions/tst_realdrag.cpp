// SPDX-License-Identifier: GPL-3.0-or-later
// Drags made as a pupil makes them: the pointer is pressed, moved and
// released through the X server (XTest, by xdotool), so the drag is a real
// QDrag that the window system carries to the window, and the drop lands
// only where Qt itself delivers it. Runs under Xvfb on xcb (see CMake); on
// any other platform it skips.

#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>

#include "controls/markerpanel.h"
#include "editor/regions/lightsensorpanel.h"
#include "editor/regions/palette.h"
#include "editor/regions/picturebox.h"
#include "editor/regions/stepstrip.h"
#include "programbytes.h"
#include "windowfixture.h"

using namespace kovra;

namespace {

enum class Source { Palette, SensorTile };
enum class Target { Step, Marker, Slot, StepNumber };

struct Place {
    Target kind;
    int index;
};

QWidget *sourceWidget(MainWindow &window, Source source, int index)
{
    if (source == Source::Palette)
        return window.palette()->paletteTile(index);
    return window.lightSensorPanel()->sensorTile(index);
}

QWidget *targetWidget(MainWindow &window, Place place)
{
    switch (place.kind) {
    case Target::Step:
        return window.stepStrip()->stepTile(place.index);
    case Target::Marker:
        return window.stepStrip()->markerPanel(place.index);
    case Target::Slot:
        return window.lightSensorPanel()->conditionSlot(place.index);
    case Target::StepNumber:
        return window.stepStrip()->stepNumber(place.index);
    }
    return nullptr;
}

QPoint centreOf(QWidget *widget)
{
    if (auto *panel = qobject_cast<MarkerPanel *>(widget))
        return widget->mapToGlobal(panel->pictureRect().center().toPoint());
    return widget->mapToGlobal(widget->rect().center());
}

// Scrolls the strip as a pupil would, one click at a time, until the
// widget's column is in view.
void scrollIntoView(StepStrip &strip, QWidget *widget)
{
    QScrollBar *bar = strip.scrollBar();
    QWidget *view = bar->parentWidget();
    const auto shown = [&] {
        return view->rect().contains(view->mapFromGlobal(widget->mapToGlobal(widget->rect().topLeft())))
            && view->rect().contains(view->mapFromGlobal(widget->mapToGlobal(widget->rect().bottomRight())));
    };
    while (!shown() && bar->value() < bar->maximum())
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

// Presses on from, moves in six steps onto to, waits, and lets go, through
// the X server; the drag runs in this process's event loop meanwhile.
void dragWithMouse(const QPoint &from, const QPoint &to)
{
    QStringList args{QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
                     QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("mousedown"), QStringLiteral("1"),
                     QStringLiteral("sleep"), QStringLiteral("0.2")};
    constexpr int kMoves = 6;
    for (int i = 1; i <= kMoves; ++i) {
        const QPoint at = from + (to - from) * i / kMoves;
        args << QStringLiteral("mousemove") << QString::number(at.x()) << QString::number(at.y())
             << QStringLiteral("sleep") << QStringLiteral("0.08");
    }
    args << QStringLiteral("sleep") << QStringLiteral("0.3") << QStringLiteral("mouseup") << QStringLiteral("1");
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), args);
    QVERIFY(xdotool.waitForStarted(5000));
    // Not waitForFinished: the drag needs this thread's event loop while it runs.
    QTRY_VERIFY_WITH_TIMEOUT(xdotool.state() == QProcess::NotRunning, 15000);
    // The release reaches the drag after xdotool has sent it.
    QTest::qWait(300);
    QCOMPARE(xdotool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(xdotool.exitCode(), 0);
}

} // namespace

class RealDragTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real display (run by ctest under Xvfb)");
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QFAIL("xdotool is missing (./scripts/deps installs it)");
    }

    void dropLandsWhereReleased_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("tileIndex");
        QTest::addColumn<int>("targetKind");
        QTest::addColumn<int>("targetIndex");
        QTest::addColumn<bool>("scrolled");
        QTest::addColumn<bool>("takes");

        const auto row = [](const char *name, Source source, int tile, Target target, int index, bool scrolled,
                            bool takes) {
            QTest::newRow(name) << int(source) << tile << int(target) << index << scrolled << takes;
        };
        row("Red onto step 1", Source::Palette, 1, Target::Step, 0, false, true);
        row("Blue onto step 8", Source::Palette, 5, Target::Step, 7, false, true);
        row("Repeat start onto marker 1", Source::Palette, 8, Target::Marker, 0, false, true);
        row("Bright onto condition 1", Source::SensorTile, 0, Target::Slot, 0, false, true);
        row("Flash onto condition 2's response", Source::SensorTile, 2, Target::Slot, 3, false, true);
        row("Green onto step 12, scrolled", Source::Palette, 3, Target::Step, 11, true, true);
        row("Repeat start onto marker 20, scrolled", Source::Palette, 8, Target::Marker, 19, true, true);
        // Refused: the program stays as it was.
        row("Repeat end onto marker 1 (no start)", Source::Palette, 9, Target::Marker, 0, false, false);
        row("Red onto a condition slot", Source::Palette, 1, Target::Slot, 0, false, false);
        row("Red onto a column number", Source::Palette, 1, Target::StepNumber, 2, false, false);
    }

    void dropLandsWhereReleased()
    {
        QFETCH(int, source);
        QFETCH(int, tileIndex);
        QFETCH(int, targetKind);
        QFETCH(int, targetIndex);
        QFETCH(bool, scrolled);
        QFETCH(bool, takes);

        WindowFixture f(true, {}, [](TestHooks &hooks) { hooks.realDrags = true; });
        MainWindow &window = *f.window;
        window.raise();
        window.activateWindow();
        QWidget *from = sourceWidget(window, Source(source), tileIndex);
        QWidget *to = targetWidget(window, {Target(targetKind), targetIndex});
        QVERIFY(from && to);
        if (scrolled) {
            scrollIntoView(*window.stepStrip(), to);
            QVERIFY(window.stepStrip()->scrollBar()->value() > 0);
        }
        const QWidget *view = window.stepStrip()->scrollBar()->parentWidget();
        QVERIFY2(to->isVisible() && window.childAt(window.mapFromGlobal(centreOf(to))) == to
                     && (Target(targetKind) == Target::Slot || view->rect().contains(view->mapFromGlobal(centreOf(to)))),
                 "the target is in view");

        // What the same drop does when the program takes it directly.
        LightProgram expected = f.program();
        const PaletteTile tile = Source(source) == Source::Palette ? Palette::tileAt(tileIndex)
                                                                   : PaletteTile::ledA(tileIndex);
        switch (Target(targetKind)) {
        case Target::Step:
            expected.placeColor(targetIndex, tile);
            break;
        case Target::Marker:
            expected.placeMarker(targetIndex, tile);
            break;
        case Target::Slot:
            expected.placeSensorTile(targetIndex, tile);
            break;
        case Target::StepNumber:
            break;
        }
        const QByteArray before = test::programBytes(f.program());
        QCOMPARE(test::programBytes(expected) != before, takes);

        dragWithMouse(centreOf(from), centreOf(to));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(f.hooks->drags.size(), std::size_t(1));   // a drag, not a click
        QVERIFY(!f.hooks->dragPictures.front().isNull());   // shown under the pointer
        QCOMPARE(test::programBytes(f.program()), test::programBytes(expected));
        QCOMPARE(f.program().modified(), expected.modified());
    }
};

QTEST_MAIN(RealDragTest)
#include "tst_realdrag.moc"
