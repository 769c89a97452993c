// SPDX-License-Identifier: GPL-3.0-or-later
// The marker panel: its three layers, pictures by reference and by value,
// events only over the picture frame, and drops handed to the window.

#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include "controls/markerpanel.h"
#include "controltesthelpers.h"

using namespace kovra;
using namespace kovra::testing;

namespace {

// Back matches place()'s back colour, so corners and bare areas can be recognised. Marker paints
// the picture so it stands apart from both fill colours.
const QColor Back(76, 134, 195);  // the step strip's panel background
const QColor Fill(255, 255, 255);
const QColor Marker(200, 30, 40);

QPixmap markerPicture()
{
    // 20 × 19 px is the frame's size inside a 22 × 21 panel, so the picture covers the whole
    // frame.
    QPixmap pixmap(20, 19);
    pixmap.fill(Marker);
    return pixmap;
}

// A 330 x 315 twips panel as the step strip places it.
void place(MarkerPanel &panel)
{
    // 22 × 21 px is 330 × 315 twips at 15 twips a pixel.
    panel.resize(22, 21);
    panel.setBackColor(ColorValue::rgb(76, 134, 195));
    panel.setFillColor(ColorValue::rgb(255, 240, 0));
}

} // namespace

class TestPanel final : public QObject {
    Q_OBJECT

private slots:
    void startsWithOutline();
    void pictures_data();
    void pictures();
    void fillColorHiddenUnderPicture();
    void eventsOnlyOverPicture_data();
    void eventsOnlyOverPicture();
    void pressArgumentsRelativeToPicture();
    void dropsGoToTheWindow();
    void backgroundPicture();
    void systemColourFollowsPalette();
};

void TestPanel::startsWithOutline()
{
    MarkerPanel panel;
    place(panel);
    QVERIFY(panel.isShapeVisible());
    QVERIFY(!panel.picture());
    const QImage image = snapshot(&panel);
    QCOMPARE(pixelAt(image, 11, 10), QColor(255, 240, 0));  // the rectangle's fill
    QCOMPARE(pixelAt(image, 11, 0), Fill);                  // its white edge
    QCOMPARE(pixelAt(image, 0, 0), Back);                   // a rounded corner shows the background
}

// As the rows show, any picture hides the outline. None or empty set by reference brings the
// outline back, even without an earlier picture ("vN rN"). Anything set by value, even none, keeps
// the outline hidden.
void TestPanel::pictures_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("shape");
    QTest::addColumn<bool>("hasPicture");

    // r: by reference, v: by value; P a picture, N none, E an empty picture.
    QTest::newRow("ref picture") << "rP" << false << true;
    QTest::newRow("ref picture then ref none") << "rP rN" << true << false;
    QTest::newRow("ref picture then ref empty") << "rP rE" << true << false;
    QTest::newRow("value none") << "vN" << false << false;
    QTest::newRow("ref picture then value empty") << "rP vE" << false << false;
    QTest::newRow("value picture") << "vP" << false << true;
    QTest::newRow("value none then ref none") << "vN rN" << true << false;
}

void TestPanel::pictures()
{
    QFETCH(QString, steps);
    QFETCH(bool, shape);
    QFETCH(bool, hasPicture);
    MarkerPanel panel;
    place(panel);
    for (const QString &step : steps.split(QLatin1Char(' '))) {
        // An unset optional stands for N, and a null QPixmap stands for E.
        std::optional<QPixmap> picture;
        if (step.at(1) == QLatin1Char('P'))
            picture = markerPicture();
        else if (step.at(1) == QLatin1Char('E'))
            picture = QPixmap();
        if (step.at(0) == QLatin1Char('r'))
            panel.setPictureByReference(picture);
        else
            panel.setPictureByValue(picture);
    }
    QCOMPARE(panel.isShapeVisible(), shape);
    QCOMPARE(bool(panel.picture()), hasPicture);
    const QColor centre = pixelAt(snapshot(&panel), 11, 10);
    // The centre should show the marker picture if there is one, otherwise the fill if the outline
    // shows, otherwise the background.
    const QColor expected = hasPicture ? Marker : shape ? QColor(255, 240, 0) : Back;
    // Compared as text so that a failure prints readable RGB values.
    QCOMPARE(rgbText(centre), rgbText(expected));
}

void TestPanel::fillColorHiddenUnderPicture()
{
    MarkerPanel panel;
    place(panel);
    panel.setPictureByReference(markerPicture());
    const QImage before = snapshot(&panel);
    panel.setFillColor(ColorValue::WindowBackground);
    // A new fill under a picture leaves the grab identical pixel for pixel. Once the picture is
    // removed by reference, the outline's centre shows WindowBackground resolved from the panel's
    // own palette.
    QCOMPARE(snapshot(&panel), before);
    panel.setPictureByReference(std::nullopt);
    QCOMPARE(pixelAt(snapshot(&panel), 11, 10), ColorValue(ColorValue::WindowBackground).resolve(panel.palette()));
}

// The frame covers x 1 to 20 and y 1 to 19 of the 22 × 21 panel. Column 0, row 20 and column 21
// lie outside it and raise nothing.
void TestPanel::eventsOnlyOverPicture_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("raised");
    QTest::newRow("centre") << QPoint(11, 10) << true;
    QTest::newRow("first pixel of the frame") << QPoint(1, 1) << true;
    QTest::newRow("left edge, outside the frame") << QPoint(0, 10) << false;
    QTest::newRow("bottom edge") << QPoint(11, 20) << false;
    QTest::newRow("right edge") << QPoint(21, 5) << false;
}

void TestPanel::eventsOnlyOverPicture()
{
    QFETCH(QPoint, at);
    QFETCH(bool, raised);
    MarkerPanel panel;
    place(panel);
    QSignalSpy dbl(&panel, &MarkerPanel::dblClick);
    QSignalSpy down(&panel, &MarkerPanel::mouseDown);
    QSignalSpy up(&panel, &MarkerPanel::mouseUp);
    // Press, release and double-click are each sent once, so a point over the frame must give
    // exactly one of each signal.
    QTest::mousePress(&panel, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, at);
    QTest::mouseDClick(&panel, Qt::LeftButton, {}, at);
    QCOMPARE(dbl.count(), raised ? 1 : 0);
    QCOMPARE(down.count(), raised ? 1 : 0);
    QCOMPARE(up.count(), raised ? 1 : 0);
}

void TestPanel::pressArgumentsRelativeToPicture()
{
    MarkerPanel panel;
    place(panel);
    QSignalSpy down(&panel, &MarkerPanel::mouseDown);
    QTest::mousePress(&panel, Qt::RightButton, Qt::ShiftModifier, QPoint(5, 6));
    QCOMPARE(down.count(), 1);
    QCOMPARE(down.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
    // The Shift modifier arrives as 1.
    QCOMPARE(down.at(0).at(1).toInt(), 1);
    // The frame starts on pixel 1.
    QCOMPARE(down.at(0).at(2).toDouble(), 4 * 15.0);
    QCOMPARE(down.at(0).at(3).toDouble(), 5 * 15.0);
}

void TestPanel::dropsGoToTheWindow()
{
    MarkerPanel panel;
    place(panel);
    // These handlers stand in for the window: the dragOver handler accepts text payloads, and the
    // dragDrop handler records the text.
    connect(&panel, &MarkerPanel::dragOver, this, [](QDragMoveEvent *event) {
        if (event->mimeData()->hasText())
            event->acceptProposedAction();
    });
    QString dropped;
    connect(&panel, &MarkerPanel::dragDrop, this, [&dropped](QDropEvent *event) {
        dropped = event->mimeData()->text();
        event->acceptProposedAction();
    });
    QMimeData data;
    data.setText(QStringLiteral("start"));
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&panel, &enter);
    QVERIFY(enter.isAccepted());
    QMimeData other;
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&panel, &refused);
    // The enter with text comes back accepted and the one with empty data refused, so acceptance
    // follows the handler's check of the payload.
    QVERIFY(!refused.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&panel, &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(dropped, QStringLiteral("start"));
}

void TestPanel::backgroundPicture()
{
    // place() is not called here, so the panel keeps its default size and starts with no
    // background image.
    MarkerPanel panel;
    QVERIFY(!panel.image());
    panel.setBackColor(12813900);
    QPixmap background(4, 4);
    background.fill(QColor(0, 255, 0));
    panel.setImage(background);
    QVERIFY(panel.image());
    panel.setPictureByValue(std::nullopt);  // only the background layer remains
    QCOMPARE(pixelAt(snapshot(&panel), 1, 1), QColor(0, 255, 0));
    // The 4 × 4 image covers (1, 1) but not (10, 10), which still shows the back colour, so the
    // image is drawn at its own size and not stretched.
    QCOMPARE(pixelAt(snapshot(&panel), 10, 10), Back);
}

// WindowBackground resolves to QPalette::Base. After the palette changes, the next grab shows the
// new Base colour without the fill being set again.
void TestPanel::systemColourFollowsPalette()
{
    MarkerPanel panel;
    place(panel);
    panel.setFillColor(ColorValue::WindowBackground);
    QPalette pal = panel.palette();
    pal.setColor(QPalette::Base, QColor(1, 2, 3));
    panel.setPalette(pal);
    QCOMPARE(pixelAt(snapshot(&panel), 11, 10), QColor(1, 2, 3));
}

QTEST_MAIN(TestPanel)
#include "tst_markerpanel.moc"
