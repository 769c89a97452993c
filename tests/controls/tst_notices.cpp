// SPDX-License-Identifier: GPL-3.0-or-later
// The notice window with its own countdown, the value tip's frame and focus
// behaviour, and the dialog push button.

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "controls/dialogbutton.h"
#include "controls/noticebox.h"
#include "controls/valuetip.h"
#include "controltesthelpers.h"
#include "../labelfit.h"
#include "countedbeeps.h"

using namespace kovra;
using namespace kovra::testing;

// QTest runs each private slot as its own test; a slot ending in _data fills the table that the
// slot of the same name reads with QFETCH, once per row.
class TestNotices final : public QObject {
    Q_OBJECT

    test::CountedBeeps m_quiet;

private slots:
    void noticeLoadsWithBeepAndCountdown();
    void noticeClosesOnFirstTick();
    void okClosesAtOnceWithoutLaterTick();
    void twoNoticesEachCountDown();
    void showNoticeReturnsWhenClosed();
    void noticeDrawsInformationIcon();
    void longNoticeIsShownWhole();
    void noticeInEveryLanguage_data();
    void noticeInEveryLanguage();
    void tipFrameAndBackground();
    void tipShowsWithoutFocus();
    void dialogButtonClicks_data();
    void dialogButtonClicks();
    void dialogButtonAccessKey();
    void dialogButtonFace();
};

void TestNotices::noticeLoadsWithBeepAndCountdown()
{
    // A local counter is used because this test checks that exactly one beep has been counted once
    // the message is set.
    test::CountedBeeps beeps;
    NoticeBox notice(nullptr, beeps);
    notice.setMessage(QStringLiteral("Start"));
    QCOMPARE(beeps.count, 1);
    QVERIFY(notice.exitTimer()->isActive());
    // The countdown lasts 2000 milliseconds; the tests below call exitTimerTick directly instead
    // of waiting it out.
    QCOMPARE(notice.exitTimer()->interval(), 2000);
    QCOMPARE(notice.windowTitle(), QStringLiteral("Kovra"));
    QCOMPARE(notice.message(), QStringLiteral("Start"));
    QCOMPARE(notice.okButton()->text(), QStringLiteral("OK"));
    QCOMPARE(notice.size(), QSize(230, 127));  // 3450 x 1905 twips
    // An empty list means no label in the notice has its text cut off by its own bounds.
    QCOMPARE(test::cutOffLabels(notice), QStringList{});
    // Neither the minimise nor the maximise hint may be set, so the window offers no such buttons.
    QVERIFY(!(notice.windowFlags() & Qt::WindowMinMaxButtonsHint));
}

void TestNotices::noticeInEveryLanguage_data()
{
    // Adds one row per language under a column named language, which the test below fetches.
    test::addLanguageRows();
}

void TestNotices::noticeInEveryLanguage()
{
    QFETCH(QString, language);
    // Keeps the language's translations loaded for as long as this object lives, so the notice
    // below is built with them.
    test::InLanguage inLanguage(language);
    QVERIFY(inLanguage.loaded());
    NoticeBox notice(nullptr, m_quiet);
    notice.setMessage(QStringLiteral("Start"));
    QCOMPARE(notice.windowTitle(), QStringLiteral("Kovra"));
    // The window keeps its fixed size in every language, so a longer translation must still fit;
    // the cut-label check below catches one that doesn't.
    QCOMPARE(notice.size(), QSize(230, 127));
    notice.show();
    // Labels are measured only after the window is exposed, so their final geometry is in place.
    QVERIFY(QTest::qWaitForWindowExposed(&notice));
    const QStringList cut = test::cutOffLabels(notice);
    // On failure the clipped labels are joined into the message, so each cut label is named.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
}

void TestNotices::noticeClosesOnFirstTick()
{
    NoticeBox notice(nullptr, m_quiet);
    notice.show();
    QSignalSpy finished(&notice, &QDialog::finished);
    // A single tick is enough: the notice hides, emits finished once and stops its own timer, so
    // no second tick can arrive.
    notice.exitTimerTick();
    QVERIFY(!notice.isVisible());
    QCOMPARE(finished.count(), 1);
    QVERIFY(!notice.exitTimer()->isActive());
}

void TestNotices::okClosesAtOnceWithoutLaterTick()
{
    NoticeBox notice(nullptr, m_quiet);
    notice.show();
    QSignalSpy finished(&notice, &QDialog::finished);
    // Clicking OK closes the notice at once and stops the countdown, so a later tick cannot emit
    // finished a second time.
    QTest::mouseClick(notice.okButton(), Qt::LeftButton);
    QVERIFY(!notice.isVisible());
    QCOMPARE(finished.count(), 1);
    QVERIFY(!notice.exitTimer()->isActive());
}

void TestNotices::twoNoticesEachCountDown()
{
    test::CountedBeeps beeps;
    // Both notices share one counter, so after the second is set up it must read 2, one beep per
    // notice.
    NoticeBox start(nullptr, beeps);
    start.setMessage(QStringLiteral("Start"));
    start.show();
    // The first notice is closed by its own tick before the second is built.
    start.exitTimerTick();
    NoticeBox stop(nullptr, beeps);
    stop.setMessage(QStringLiteral("Stop"));
    stop.show();
    QCOMPARE(beeps.count, 2);
    QVERIFY(!start.isVisible());
    QVERIFY(stop.isVisible());
    QVERIFY(stop.exitTimer()->isActive());
    // Each notice owns its own timer, so closing the first leaves the second still counting down.
    QVERIFY(stop.exitTimer() != start.exitTimer());
    stop.exitTimerTick();
    QVERIFY(!stop.isVisible());
}

void TestNotices::showNoticeReturnsWhenClosed()
{
    QWidget owner;
    owner.show();
    QString seen;
    test::CountedBeeps beeps;
    // Once the notice runs modally, let its countdown's tick arrive.
    QTimer::singleShot(0, this, [&seen] {
        // showNotice blocks in a modal loop, so this zero-delay shot runs inside it; if no notice
        // is modal the cast fails, seen stays empty and the compare below fails.
        if (auto *notice = qobject_cast<NoticeBox *>(QApplication::activeModalWidget())) {
            seen = notice->message();
            notice->exitTimerTick();
        }
    });
    // Returns only after the notice has been closed, here by the tick sent from the single shot
    // above.
    NoticeBox::showNotice(&owner, QStringLiteral("Stop"), beeps);
    QCOMPARE(seen, QStringLiteral("Stop"));
    QCOMPARE(beeps.count, 1);
    // No modal widget is left, so the notice's modal loop has ended.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestNotices::noticeDrawsInformationIcon()
{
    // The icon is drawn at whatever size is asked for, and 35 x 34 must come back unchanged.
    const QPixmap icon = NoticeBox::informationIcon(QSize(35, 34));
    QCOMPARE(icon.size(), QSize(35, 34));
    const QImage image = icon.toImage();
    // A point left of centre, inside the disc, must be mostly blue: blue above 150 and red under
    // 120.
    const QColor disc = image.pixelColor(10, 17);
    QVERIFY(disc.blue() > 150 && disc.red() < 120);
    QCOMPARE(image.pixelColor(17, 20), QColor(Qt::white));  // the stem of the i
    // The corner lies outside the disc and stays fully transparent.
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
}

void TestNotices::longNoticeIsShownWhole()
{
    NoticeBox notice(nullptr, m_quiet);
    notice.setMessage(QStringLiteral("Start"));
    // The label's geometry with a short message is the designed one that later messages are
    // measured against.
    const QRect designed = notice.messageLabel()->geometry();
    notice.setMessage(QStringLiteral("Not started: Connection lost"));
    QLabel *label = notice.messageLabel();
    // The rectangle the word-wrapped text needs inside the label's current geometry.
    const QRect needed = label->fontMetrics().boundingRect(label->geometry(), Qt::TextWordWrap, label->text());
    QVERIFY(label->geometry().width() > designed.width());
    // Shrinking the needed rectangle by one pixel on each side allows for rounding at its edges
    // while still requiring the text to fit.
    QVERIFY(label->geometry().contains(needed.adjusted(1, 1, -1, -1)));
    // The widened label must still end inside the notice's own width.
    QVERIFY(label->geometry().right() < notice.width());
    notice.setMessage(QStringLiteral("Stop"));
    // A short message puts the label back to exactly its designed geometry.
    QCOMPARE(notice.messageLabel()->geometry(), designed);
}

void TestNotices::tipFrameAndBackground()
{
    ValueTip tip;
    tip.setTipText(QStringLiteral("-4"));
    QCOMPARE(tip.tipLabel()->text(), QStringLiteral("-4"));
    // The label sits 2 pixels in from the left and 1 down, inside the frame.
    QCOMPARE(tip.tipLabel()->pos(), QPoint(2, 1));
    tip.resize(24, 17);
    const QImage image = snapshot(&tip);
    const QPalette pal = tip.palette();
    // In a 24 x 17 tip the frame's right column is x 23 and its bottom row is y 16: the top row
    // and left column are Midlight, the right column and bottom row Shadow, and the inside
    // ToolTipBase.
    QCOMPARE(rgbText(pixelAt(image, 5, 0)), rgbText(pal.color(QPalette::Midlight)));
    QCOMPARE(rgbText(pixelAt(image, 0, 8)), rgbText(pal.color(QPalette::Midlight)));
    QCOMPARE(rgbText(pixelAt(image, 23, 8)), rgbText(pal.color(QPalette::Shadow)));
    QCOMPARE(rgbText(pixelAt(image, 5, 16)), rgbText(pal.color(QPalette::Shadow)));
    QCOMPARE(rgbText(pixelAt(image, 1, 15)), rgbText(pal.color(QPalette::ToolTipBase)));
}

void TestNotices::tipShowsWithoutFocus()
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    new QVBoxLayout(&window);
    window.layout()->addWidget(edit);
    window.show();
    // The window must be active before the tip appears, so the checks below can show that the tip
    // did not take activation away.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Focus goes to the edit, which must still hold it after the tip is shown.
    edit->setFocus();
    ValueTip tip(&window);
    tip.setTipText(QStringLiteral("3"));
    // The rectangle is in global coordinates: 10 pixels into the window, 20 x 17 in size.
    tip.showAt(QRect(window.mapToGlobal(QPoint(10, 10)), QSize(20, 17)));
    // Lets the show, and any activation it might cause, be processed before activation and focus
    // are checked.
    QCoreApplication::processEvents();
    QVERIFY(tip.isVisible());
    QVERIFY(tip.testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(tip.windowFlags() & Qt::WindowDoesNotAcceptFocus);
    QCOMPARE(QApplication::activeWindow(), &window);
    QCOMPARE(QApplication::focusWidget(), edit);
}

void TestNotices::dialogButtonClicks_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("clicks");
    // Each row names a gesture and how many clicked signals it must give; a press released outside
    // the button, or a right click, gives none.
    QTest::newRow("left click") << "left" << 1;
    QTest::newRow("left press released outside") << "outside" << 0;
    QTest::newRow("right click") << "right" << 0;
    QTest::newRow("Enter") << "enter" << 1;
    QTest::newRow("Space") << "space" << 1;
}

void TestNotices::dialogButtonClicks()
{
    QFETCH(QString, gesture);
    QFETCH(int, clicks);
    QWidget window;
    auto *button = new DialogButton(QStringLiteral("&OK"), &window);
    button->resize(76, 26);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Focus is needed so that the Enter and Space rows reach the button.
    button->setFocus();
    QSignalSpy clicked(button, &QPushButton::clicked);
    if (gesture == QLatin1String("left"))
        QTest::mouseClick(button, Qt::LeftButton);
    else if (gesture == QLatin1String("outside")) {
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
        // x 200 lies beyond the button's 76-pixel width, so the release happens outside it.
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(200, 5));
    } else if (gesture == QLatin1String("right"))
        QTest::mouseClick(button, Qt::RightButton);
    else if (gesture == QLatin1String("enter"))
        QTest::keyClick(button, Qt::Key_Return);
    else
        QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(clicked.count(), clicks);
}

void TestNotices::dialogButtonAccessKey()
{
    QWidget window;
    // The ampersand makes x the access key, so Alt+X reaches the button.
    auto *button = new DialogButton(QStringLiteral("E&xit"), &window);
    auto *edit = new QLineEdit(&window);
    edit->move(0, 40);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Focus is in the edit, so the click can only come from the access key.
    edit->setFocus();
    QSignalSpy clicked(button, &QPushButton::clicked);
    // The key goes to the window, not to the button.
    QTest::keyClick(&window, Qt::Key_X, Qt::AltModifier);
    // An access key shows the press briefly before the click arrives.
    QTRY_COMPARE(clicked.count(), 1);
}

void TestNotices::dialogButtonFace()
{
    DialogButton button(QStringLiteral("OK"));
    button.resize(76, 26);
    // The colour is packed with red in its lowest byte: 15199212 is (236, 235, 231), the face
    // colour checked below.
    QCOMPARE(button.backColor().raw(), 15199212u);
    QCOMPARE(button.buttonStyle(), 2);
    const QImage image = snapshot(&button);
    // Pixel (6, 13) lies on the face, clear of the text, so it shows the back colour.
    QCOMPARE(pixelAt(image, 6, 13), QColor(236, 235, 231));
    button.setBackColor(ColorValue::rgb(10, 20, 30));
    // Setting a new back colour repaints the face with it.
    QCOMPARE(pixelAt(snapshot(&button), 6, 13), QColor(10, 20, 30));
}

QTEST_MAIN(TestNotices)
#include "tst_notices.moc"
