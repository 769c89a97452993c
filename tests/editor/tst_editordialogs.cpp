// The cycle dialog and the About window, alone and opened from the window.

#include <QDir>
#include <QTest>
#include <QTimer>

#include "controls/dialogbutton.h"
#include "controls/panel.h"
#include "controls/xpupdown.h"
#include "editor/cycletextupdown.h"
#include "editor/frmabout.h"
#include "editor/frmcycle.h"
#include "editor/picturebox.h"
#include "editor/stepstrip.h"
#include "windowfixture.h"

using namespace kovra;

namespace {

// Runs action on the modal dialog once it is open.
template <typename Dialog>
void whenOpen(std::function<void(Dialog *)> action)
{
    // The zero-delay timer fires only when the event loop next runs, which here is the nested loop
    // of the modal dialog opened by the call that follows whenOpen; calling it after that call
    // would run the action with no modal widget, so the cast gives null and QVERIFY fails. QVERIFY
    // inside this void lambda only returns from the lambda, so the opening call must still end by
    // itself.
    QTimer::singleShot(0, [action] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        action(dialog);
    });
}

} // namespace

// Each private slot is run as one test; a slot ending in _data supplies the rows that the slot of
// the same name reads with QFETCH.
class tst_EditorDialogs : public QObject {
    Q_OBJECT

private slots:
    void cycleDialogLoads_data();
    void cycleDialogLoads();
    void cycleDialogLooks();
    void cycleDialogOk();
    void cycleDialogCancel();
    void cycleDialogCloseBoxAndEscape();
    void cycleDialogFromTheWindow();
    void aboutWindow();
};

// Each row gives the text the dialog starts from, the item the spinner then shows and that item's
// index. Empty text and a count not in the list ("25") both fall back to "1" at index 0. The
// others follow their place: "7" at 6, "20" at 19, "Continuous" at 20.
void tst_EditorDialogs::cycleDialogLoads_data()
{
    QTest::addColumn<QString>("cycleText");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("position");
    QTest::newRow("none") << "" << "1" << 0;
    QTest::newRow("new end") << "1" << "1" << 0;
    QTest::newRow("seven") << "7" << "7" << 6;
    QTest::newRow("twenty") << "20" << "20" << 19;
    QTest::newRow("continuous") << "Continuous" << "Continuous" << 20;
    QTest::newRow("not in the list") << "25" << "1" << 0;
}

void tst_EditorDialogs::cycleDialogLoads()
{
    QFETCH(QString, cycleText);
    QFETCH(QString, shown);
    QFETCH(int, position);
    // Before any button is pressed, cycleText returns the constructor's text unchanged even when
    // the spinner shows something else: the "none" row shows "1" yet cycleText stays empty.
    frmCycle dialog(cycleText);
    QCOMPARE(dialog.cycleUpDown1()->text(), shown);
    QCOMPARE(dialog.cycleUpDown1()->value(), position);
    QCOMPARE(dialog.cycleText(), cycleText);
}

void tst_EditorDialogs::cycleDialogLooks()
{
    frmCycle dialog(QStringLiteral("3"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Cycle setting"));
    QCOMPARE(dialog.btnOK()->caption(), QStringLiteral("OK"));
    QCOMPARE(dialog.btnCancel()->caption(), QStringLiteral("Cancel"));
    // 21 items, first "1" and last "Continuous", which agrees with the rows above putting "20" at
    // index 19 and "Continuous" at 20.
    QCOMPARE(dialog.cycleUpDown1()->count(), 21);
    QCOMPARE(dialog.cycleUpDown1()->items().constFirst(), QStringLiteral("1"));
    QCOMPARE(dialog.cycleUpDown1()->items().constLast(), QStringLiteral("Continuous"));
    QCOMPARE(dialog.cycleUpDown1()->alignment(), int(TextUpDown::AlignCenter));
    QVERIFY(dialog.isModal());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The colour is sampled from a grab taken after the window is exposed and is compared exactly,
    // so any change to the dialog's background must be matched here.
    QCOMPARE(dialog.grab().toImage().pixelColor(3, 3), QColor(246, 219, 229));
    // The buttons lie wholly inside the dialog.
    QVERIFY(dialog.rect().contains(dialog.btnOK()->geometry()));
    QVERIFY(dialog.rect().contains(dialog.btnCancel()->geometry()));
}

void tst_EditorDialogs::cycleDialogOk()
{
    frmCycle dialog(QStringLiteral("1"));
    dialog.show();
    // The key goes to the spin button, not to the dialog; End moves to the last item.
    QTest::keyClick(dialog.cycleUpDown1()->spinButton(), Qt::Key_End);
    QCOMPARE(dialog.cycleUpDown1()->text(), QStringLiteral("Continuous"));
    QTest::mouseClick(dialog.btnOK(), Qt::LeftButton);
    // OK both accepts and hides the dialog, and only then does cycleText return the chosen item.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.cycleText(), QStringLiteral("Continuous"));
}

void tst_EditorDialogs::cycleDialogCancel()
{
    frmCycle dialog(QStringLiteral("4"));
    dialog.show();
    // Up moves the spinner from "4" to "5", but Cancel throws that away and leaves cycleText
    // empty, not "4": an empty result is how Cancel shows.
    QTest::keyClick(dialog.cycleUpDown1()->spinButton(), Qt::Key_Up);
    QTest::mouseClick(dialog.btnCancel(), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.cycleText(), QString());
}

void tst_EditorDialogs::cycleDialogCloseBoxAndEscape()
{
    frmCycle closed(QStringLiteral("4"));
    closed.show();
    QTest::keyClick(closed.cycleUpDown1()->spinButton(), Qt::Key_Up);
    // close() returns true once the close is taken. Unlike Cancel, the close box keeps the
    // starting "4" even though the spinner had moved to "5"; Escape below likewise keeps
    // "Continuous".
    QVERIFY(closed.close());
    QCOMPARE(closed.cycleText(), QStringLiteral("4"));

    frmCycle escaped(QStringLiteral("Continuous"));
    escaped.show();
    QTest::keyClick(&escaped, Qt::Key_Escape);
    QVERIFY(!escaped.isVisible());
    QCOMPARE(escaped.cycleText(), QStringLiteral("Continuous"));
}

void tst_EditorDialogs::cycleDialogFromTheWindow()
{
    // A repeat start is dropped on step 1 and an end on step 4, and each double-click lands on the
    // centre of the end panel's picture.
    WindowFixture f;
    Panel *panel = f.window->stepStrip()->pnlCycle(4);
    dropTile(f.window->stepStrip()->pnlCycle(1), PaletteTile::repeatStart());
    dropTile(panel, PaletteTile::repeatEnd());
    const QPoint inside = panel->pictureRect().center().toPoint();

    QString shown;
    // The callback is queued before the double-click because the double-click does not return
    // until the modal dialog it opens is closed; the callback runs inside that dialog's loop.
    whenOpen<frmCycle>([&shown](frmCycle *dialog) {
        shown = dialog->cycleUpDown1()->text();
        QTest::keyClick(dialog->cycleUpDown1()->spinButton(), Qt::Key_End);
        QTest::mouseClick(dialog->btnOK(), Qt::LeftButton);
    });
    QTest::mouseDClick(panel, Qt::LeftButton, {}, inside);
    // A new end marker opens showing "1"; End and OK then write "Continuous" both to the panel's
    // tag and to step 4's marker in the program.
    QCOMPARE(shown, QStringLiteral("1"));
    QCOMPARE(panel->tag(), QStringLiteral("Continuous"));
    QCOMPARE(f.program().step(4).marker.text(), std::string("Continuous"));

    whenOpen<frmCycle>([&shown](frmCycle *dialog) {
        shown = dialog->cycleUpDown1()->text();
        QTest::keyClick(dialog->cycleUpDown1()->spinButton(), Qt::Key_Home);
        QTest::mouseClick(dialog->btnCancel(), Qt::LeftButton);
    });
    // The second opening starts on the stored "Continuous"; Home and then Cancel leave the tag as
    // it was.
    QTest::mouseDClick(panel, Qt::LeftButton, {}, inside);
    QCOMPARE(shown, QStringLiteral("Continuous"));
    QCOMPARE(panel->tag(), QStringLiteral("Continuous"));

    whenOpen<frmCycle>([](frmCycle *dialog) {
        QTest::keyClick(dialog->cycleUpDown1()->spinButton(), Qt::Key_Home);
        dialog->close();
    });
    // The modified flag is cleared first, so the checks after the double-click show that a dialog
    // closed without a choice still marks the program modified, while the tag stays "Continuous"
    // and the panel keeps its end-icon look.
    f.program().setModified(false);
    QTest::mouseDClick(panel, Qt::LeftButton, {}, inside);
    QCOMPARE(panel->tag(), QStringLiteral("Continuous"));
    QVERIFY(f.program().modified());
    QCOMPARE(f.window->stepStrip()->panelLook(4), RepeatMarker::Look::EndIcon);
}

void tst_EditorDialogs::aboutWindow()
{
    frmAbout about;
    QCOMPARE(about.windowTitle(), QStringLiteral("Lumora"));
    QCOMPARE(about.picBg()->picture(), QStringLiteral("about"));
    QCOMPARE(about.cmdOK()->caption(), QStringLiteral("OK"));
    QCOMPARE(about.cmdOK()->buttonStyle(), 13);
    // The background picture covers exactly the whole window, and the OK button must lie inside
    // it.
    QCOMPARE(about.picBg()->geometry(), about.rect());
    QVERIFY(about.rect().contains(about.cmdOK()->geometry()));
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // The screenshot folder is made before each save; the result of save is not checked, so a
    // screenshot that cannot be written does not fail the test.
    QDir().mkpath(QStringLiteral(KOVRA_SHOTS_DIR));
    about.grab().save(QStringLiteral(KOVRA_SHOTS_DIR "/about.png"));
    QTest::mouseClick(about.cmdOK(), Qt::LeftButton);
    QVERIFY(!about.isVisible());
    QCOMPARE(about.result(), int(QDialog::Accepted));

    // The cycle dialog is grabbed here too, after the About window has closed, so both screenshots
    // come from one run.
    frmCycle cycle(QStringLiteral("5"));
    cycle.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cycle));
    cycle.grab().save(QStringLiteral(KOVRA_SHOTS_DIR "/cycle.png"));
}

QTEST_MAIN(tst_EditorDialogs)
#include "tst_editordialogs.moc"
