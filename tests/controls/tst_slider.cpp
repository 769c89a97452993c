// SPDX-License-Identifier: GPL-3.0-or-later
// The slider: thumb placement, the press on the rail, dragging with snapping
// and halves to even, the value tip, the events' order and refused values.

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "controls/valuetip.h"
#include "controls/slider.h"
#include "controltesthelpers.h"

using namespace kovra;
using namespace kovra::testing;

namespace {

// The thumb pixmap's colour, used in snapshots to find where the thumb was drawn.
const QColor ThumbGreen(0, 200, 0);

QPixmap solidThumb()
{
    // A 32 x 32 thumb, the size behind all the travel arithmetic below.
    QPixmap pixmap(32, 32);
    pixmap.fill(ThumbGreen);
    return pixmap;
}

// The sound sensor's slider: horizontal, -5 to 5, 113 x 36 rail, 32 x 32 thumb.
void makeSoundSlider(Slider &slider)
{
    slider.setBackColor(9190929);
    slider.setSliderIcon(solidThumb());
    slider.setOrientation(Slider::Horizontal);
    // The drawn rail is 113 x 36, and the widget comes out 117 wide, 4 pixels more, as
    // soundSliderGeometry checks.
    slider.setRailPicture(Slider::drawnRail(Slider::Horizontal, QSize(113, 36), 11));
    slider.setRailStyle(Slider::RailPicture);
    slider.setMin(-5);
    slider.setMax(5);
    slider.setValue(0);
}

// The light sensor's slider: vertical, -3 to 3, 36 x 79 rail.
void makeLightSlider(Slider &slider)
{
    slider.setBackColor(9190929);
    slider.setSliderIcon(solidThumb());
    slider.setOrientation(Slider::Vertical);
    // A 36 x 79 rail, giving a widget 83 high.
    slider.setRailPicture(Slider::drawnRail(Slider::Vertical, QSize(36, 79), 7));
    slider.setRailStyle(Slider::RailPicture);
    slider.setMin(-3);
    slider.setMax(3);
    slider.setValue(0);
}


} // namespace

class TestSlider final : public QObject {
    Q_OBJECT

private slots:
    void soundSliderGeometry();
    void placement_data();
    void placement();
    void dragToEnds_data();
    void dragToEnds();
    void eachNewValueReportedOnce();
    void pressOnRailJumpsBeforeDragStart();
    void halfWayRoundsToEven();
    void verticalDragUpward();
    void outOfRangeIsRefused();
    void minMovesValueWithEvents();
    void sameValueRaisesNothing();
    void clickAndDragEnd();
    void disabledStartsNoDrag();
    void tipFollowsWithoutTakingFocus();
    void drawsThumbAndSunkenRail();

private:
    // Names of the slider's signals in the order they fired, filled by listen.
    QStringList m_events;
    void listen(Slider &slider);
};

// Clears the log and records every signal the slider emits, so a test can compare the whole
// sequence at once.
void TestSlider::listen(Slider &slider)
{
    m_events.clear();
    connect(&slider, &Slider::valueChanged, this, [this](int v) { m_events << QStringLiteral("ValueChanged %1").arg(v); });
    connect(&slider, &Slider::arrivedFirst, this, [this] { m_events << QStringLiteral("ArrivedFirst"); });
    connect(&slider, &Slider::arrivedLast, this, [this] { m_events << QStringLiteral("ArrivedLast"); });
    connect(&slider, &Slider::dragStart, this, [this](int) { m_events << QStringLiteral("DragStart"); });
    connect(&slider, &Slider::dragEnd, this, [this](int) { m_events << QStringLiteral("DragEnd"); });
    connect(&slider, &Slider::click, this, [this] { m_events << QStringLiteral("Click"); });
}

void TestSlider::soundSliderGeometry()
{
    Slider slider;
    makeSoundSlider(slider);
    // Travel is the widget's length less the thumb, 117 - 32 = 85 pixels for 10 units, 8.5 a unit,
    // so value 0 lies (0 + 5) x 8.5 = 42.5 along.
    QCOMPARE(slider.size(), QSize(117, 36));
    QCOMPARE(slider.thumbPosition(), QPointF(42.5, 2));
    // Drawn whole on pixels 43 to 74, not smeared over 42 and 75.
    const QImage image = snapshot(&slider);
    QCOMPARE(pixelAt(image, 43, 18), ThumbGreen);
    QCOMPARE(pixelAt(image, 74, 18), ThumbGreen);
    QVERIFY(pixelAt(image, 42, 18) != ThumbGreen);
    QVERIFY(pixelAt(image, 75, 18) != ThumbGreen);

    Slider light;
    makeLightSlider(light);
    // Travel is 83 - 32 = 51 pixels for 6 units, again 8.5 a unit; across the rail the thumb sits
    // 2 pixels in.
    QCOMPARE(light.size(), QSize(36, 83));
    QCOMPARE(light.thumbPosition().x(), 2.0);
}

void TestSlider::placement_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("value");
    QTest::addColumn<double>("along");

    // 8.5 pixels a unit across 85 pixels of travel.
    QTest::newRow("sound -5") << false << -5 << 0.0;
    QTest::newRow("sound -4") << false << -4 << 8.5;
    QTest::newRow("sound 0") << false << 0 << 42.5;
    QTest::newRow("sound 5") << false << 5 << 85.0;
    // 51 pixels of travel, Min at the bottom.
    QTest::newRow("light -3 at the bottom") << true << -3 << 51.0;
    QTest::newRow("light 0") << true << 0 << 25.5;
    // Values grow upward, so Max is at the top: 3 maps to 51 - 6 x 8.5 = 0.
    QTest::newRow("light 3 at the top") << true << 3 << 0.0;
}

void TestSlider::placement()
{
    QFETCH(bool, vertical);
    QFETCH(int, value);
    QFETCH(double, along);
    Slider slider;
    if (vertical)
        makeLightSlider(slider);
    else
        makeSoundSlider(slider);
    // A different value is written first so that the second write is a real change, since writing
    // the current value raises nothing.
    slider.setValue(value == 0 ? 1 : 0);
    slider.setValue(value);
    const QPointF thumb = slider.thumbPosition();
    // Only the coordinate along the rail is compared.
    QCOMPARE(vertical ? thumb.y() : thumb.x(), along);
}

void TestSlider::dragToEnds_data()
{
    QTest::addColumn<double>("to");
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("events");
    // Each row drags the thumb past one end: the value stops there, and the events come as drag
    // start, the change, the arrival at that end, then drag end.
    QTest::newRow("far left") << -30.0 << -5 << QStringList{"DragStart", "ValueChanged -5", "ArrivedFirst", "DragEnd"};
    QTest::newRow("far right") << 200.0 << 5 << QStringList{"DragStart", "ValueChanged 5", "ArrivedLast", "DragEnd"};
}

void TestSlider::dragToEnds()
{
    QFETCH(double, to);
    QFETCH(int, value);
    QFETCH(QStringList, events);
    Slider slider;
    makeSoundSlider(slider);
    listen(slider);
    // The thumb spans 42.5 to 74.5, so x 58 grabs it 15.5 pixels from its left edge.
    pressAt(&slider, QPointF(58, 18));  // on the thumb
    moveTo(&slider, QPointF(to, 18), Qt::LeftButton);
    releaseAt(&slider, QPointF(to, 18));
    QCOMPARE(slider.value(), value);
    // The thumb's left edge rests at 0 or 85, the two ends of the travel.
    QCOMPARE(slider.thumbPosition().x(), value < 0 ? 0.0 : 85.0);
    QCOMPARE(m_events, events);
}

void TestSlider::eachNewValueReportedOnce()
{
    Slider slider;
    makeSoundSlider(slider);
    // Each move puts the thumb's left edge at the pointer's x less the 15.5-pixel grab, and the
    // value at -5 plus that edge over 8.5, rounded; valueChanged fires only when the rounded value
    // changes.
    QSignalSpy changed(&slider, &Slider::valueChanged);
    pressAt(&slider, QPointF(58, 18));  // grab 15.5 pixels into the thumb
    moveTo(&slider, QPointF(60, 18), Qt::LeftButton);   // 44.5: still 0
    moveTo(&slider, QPointF(63, 18), Qt::LeftButton);   // 47.5: 0.59, rounds to 1
    moveTo(&slider, QPointF(64, 18), Qt::LeftButton);   // still 1
    moveTo(&slider, QPointF(70, 18), Qt::LeftButton);   // 54.5: 1.41, still 1
    moveTo(&slider, QPointF(72, 18), Qt::LeftButton);   // 56.5: 2
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).toInt(), 1);
    QCOMPARE(changed.at(1).at(0).toInt(), 2);
    // The thumb snaps to its value's place, (2 + 5) x 8.5 = 59.5, not to the pointer's 56.5.
    QCOMPARE(slider.thumbPosition().x(), 59.5);  // snapped to 2
}

void TestSlider::pressOnRailJumpsBeforeDragStart()
{
    Slider slider;
    makeSoundSlider(slider);
    listen(slider);
    pressAt(&slider, QPointF(100, 18));  // the centre goes to 100: left 84, 4.88, rounds to 5
    QCOMPARE(slider.value(), 5);
    QCOMPARE(slider.thumbPosition().x(), 85.0);
    // A press on the rail jumps the value first, with its arrival event, and only then starts the
    // drag.
    QCOMPARE(m_events, (QStringList{"ValueChanged 5", "ArrivedLast", "DragStart"}));
    // The release ends the drag the press began.
    releaseAt(&slider, QPointF(100, 18));
}

void TestSlider::halfWayRoundsToEven()
{
    Slider slider;
    makeSoundSlider(slider);
    pressAt(&slider, QPointF(58, 18));  // grab 15.5
    // Left 4.25 pixels is 0.5 units from -5: -4.5, which goes to the even -4.
    moveTo(&slider, QPointF(19.75, 18), Qt::LeftButton);
    // -4 lies (-4 + 5) x 8.5 = 8.5 along.
    QCOMPARE(slider.value(), -4);
    QCOMPARE(slider.thumbPosition().x(), 8.5);
    // Left 12.75 is -3.5, which goes to -4 as well.
    moveTo(&slider, QPointF(28.25, 18), Qt::LeftButton);
    QCOMPARE(slider.value(), -4);
    releaseAt(&slider, QPointF(28.25, 18));
}

void TestSlider::verticalDragUpward()
{
    Slider slider;
    makeLightSlider(slider);
    listen(slider);
    // The thumb's top plus 16 is the middle of the 32-pixel thumb.
    const QPointF onThumb(18, slider.thumbPosition().y() + 16);
    pressAt(&slider, onThumb);
    // Dragging far above the rail clamps to Max 3 at the top, and dragging far below clamps to Min
    // -3, 51 pixels down.
    moveTo(&slider, QPointF(18, -40), Qt::LeftButton);
    QCOMPARE(slider.value(), 3);
    QCOMPARE(slider.thumbPosition().y(), 0.0);
    moveTo(&slider, QPointF(18, 200), Qt::LeftButton);
    QCOMPARE(slider.value(), -3);
    QCOMPARE(slider.thumbPosition().y(), 51.0);
    releaseAt(&slider, QPointF(18, 200));
    // Each arrival at an end comes right after its valueChanged, inside one drag.
    QCOMPARE(m_events, (QStringList{"DragStart", "ValueChanged 3", "ArrivedLast", "ValueChanged -3", "ArrivedFirst",
                                    "DragEnd"}));
}

void TestSlider::outOfRangeIsRefused()
{
    Slider slider;
    makeSoundSlider(slider);
    QSignalSpy changed(&slider, &Slider::valueChanged);
    const QPointF thumb = slider.thumbPosition();
    // Values outside -5 to 5 are refused, Min may not reach Max and Max may not reach or pass Min,
    // so each setter returns false and nothing moves.
    QVERIFY(!slider.setValue(6));
    QVERIFY(!slider.setValue(-6));
    QVERIFY(!slider.setMin(5));
    QVERIFY(!slider.setMax(-5));
    QVERIFY(!slider.setMax(-7));
    QCOMPARE(slider.value(), 0);
    QCOMPARE(slider.min(), -5);
    QCOMPARE(slider.max(), 5);
    QCOMPARE(slider.thumbPosition(), thumb);
    QCOMPARE(changed.count(), 0);
}

void TestSlider::minMovesValueWithEvents()
{
    Slider slider;
    makeSoundSlider(slider);
    listen(slider);
    // Raising Min past the current 0 pulls the value up to -2 and raises both the change and the
    // arrival at the first end.
    slider.setMin(-2);
    QCOMPARE(slider.value(), -2);
    QCOMPARE(m_events, (QStringList{"ValueChanged -2", "ArrivedFirst"}));
    // With -2 now Min, the thumb sits at the start of its travel.
    QCOMPARE(slider.thumbPosition().x(), 0.0);
}

void TestSlider::sameValueRaisesNothing()
{
    Slider slider;
    makeSoundSlider(slider);
    listen(slider);
    slider.setValue(0);
    // Writing the current value raises no event at all.
    QVERIFY(m_events.isEmpty());
}

void TestSlider::clickAndDragEnd()
{
    Slider slider;
    makeSoundSlider(slider);
    listen(slider);
    pressAt(&slider, QPointF(58, 18));
    // A release where the press began counts as a click, reported between drag start and drag end.
    releaseAt(&slider, QPointF(58, 18));
    QCOMPARE(m_events, (QStringList{"DragStart", "Click", "DragEnd"}));
    m_events.clear();
    pressAt(&slider, QPointF(58, 18));
    moveTo(&slider, QPointF(300, 18), Qt::LeftButton);
    releaseAt(&slider, QPointF(300, 18));  // outside: no Click
    QCOMPARE(m_events.last(), QStringLiteral("DragEnd"));
    QVERIFY(!m_events.contains(QStringLiteral("Click")));
    // After the release the slider is no longer dragging, wherever the pointer ended up.
    QVERIFY(!slider.isDragging());
}

void TestSlider::disabledStartsNoDrag()
{
    Slider slider;
    makeSoundSlider(slider);
    slider.setEnabled(false);
    listen(slider);
    // A press on the rail, which would otherwise jump to 5, does nothing while the slider is
    // disabled.
    pressAt(&slider, QPointF(100, 18));
    QVERIFY(!slider.isDragging());
    QCOMPARE(slider.value(), 0);
    QVERIFY(m_events.isEmpty());
}

void TestSlider::tipFollowsWithoutTakingFocus()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QLineEdit(&window);
    auto *slider = new Slider(&window);
    layout->addWidget(edit);
    layout->addWidget(slider);
    makeSoundSlider(*slider);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Focus sits in the edit and must stay there while the slider's tip appears and moves.
    edit->setFocus();
    QCOMPARE(QApplication::focusWidget(), edit);

    // The press shows the tip at once, holding the current value.
    pressAt(slider, QPointF(58, 18));
    ValueTip *tip = slider->valueTip();
    QVERIFY(tip);
    QVERIFY(tip->isVisible());
    QCOMPARE(tip->tipText(), QStringLiteral("0"));
    moveTo(slider, QPointF(75, 18), Qt::LeftButton);  // left 59.5: 2
    QCOMPARE(tip->tipText(), QStringLiteral("2"));
    // Lets any focus or activation change caused by showing the tip be processed before focus is
    // checked.
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(QApplication::activeWindow(), &window);

    // Centred above the thumb: the label's size plus the frame's 4 x 3 pixels.
    const QLabel *label = tip->tipLabel();
    const QPoint origin = slider->mapToGlobal(QPoint(0, 0));
    // The tip is the label's width plus 4, so (32 - width - 4) / 2 centres it over the 32-pixel
    // thumb, whose left edge is at 59.5.
    const double x = origin.x() + 59.5 + (32 - label->width() - 4) / 2.0;
    // The tip is the label's height plus 3, so a top at 2 - height - 5 puts its bottom edge at y
    // 0, 2 pixels above the thumb's top.
    const double y = origin.y() + 2 - label->height() - 5;
    // std::lrint rounds under the current rounding mode, halves to even by default, so the
    // expected rectangle lands on whole pixels.
    QCOMPARE(tip->geometry(), QRect(int(std::lrint(x)), int(std::lrint(y)), label->width() + 4, label->height() + 3));

    releaseAt(slider, QPointF(75, 18));
    // The release removes the tip, so the accessor returns null.
    QVERIFY(!slider->valueTip());
}

void TestSlider::drawsThumbAndSunkenRail()
{
    Slider slider;
    slider.setBackColor(ColorValue::rgb(200, 0, 0));
    slider.setSliderIcon(solidThumb());
    slider.setOrientation(Slider::Horizontal);
    slider.resize(120, 10);
    slider.setRailStyle(Slider::RailSunken);
    QCOMPARE(slider.height(), 32);  // the cross size follows the thumb
    // The sunken rail is 92 pixels long and 4 high, starting at x 14 and y 14, which centres it in
    // the 120 x 32 widget.
    QCOMPARE(slider.railRect(), QRect(14, 14, 92, 4));
    // 10 puts the thumb at the right end and 0 at the left.
    slider.setValue(10);
    QImage image = snapshot(&slider);
    const QPalette pal = slider.palette();
    QCOMPARE(pixelAt(image, 100, 16), ThumbGreen);          // thumb at the right end
    // The rail's rows run y 14 Dark, y 15 Shadow and y 17 Light, giving a sunken edge, while y 5
    // lies off the rail and shows the back colour.
    QCOMPARE(rgbText(pixelAt(image, 40, 14)), rgbText(pal.color(QPalette::Dark)));
    QCOMPARE(rgbText(pixelAt(image, 40, 15)), rgbText(pal.color(QPalette::Shadow)));
    QCOMPARE(rgbText(pixelAt(image, 40, 17)), rgbText(pal.color(QPalette::Light)));
    QCOMPARE(pixelAt(image, 40, 5), QColor(200, 0, 0));

    slider.setValue(0);
    image = snapshot(&slider);
    QCOMPARE(pixelAt(image, 10, 16), ThumbGreen);
    // Once the thumb has moved away from the right, that area shows the back colour again.
    QCOMPARE(pixelAt(image, 100, 5), QColor(200, 0, 0));
}

QTEST_MAIN(TestSlider)
#include "tst_slider.moc"
