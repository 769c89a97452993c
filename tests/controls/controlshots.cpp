// SPDX-License-Identifier: GPL-3.0-or-later
// Draws each control in its main states to PNG files for a look by eye (into
// the build tree's shots/ folder); ./scripts/shots builds and runs it. It
// checks nothing, so it is no test.

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include "controls/dialogbutton.h"
#include "controls/noticebox.h"
#include "controls/valuetip.h"
#include "controls/markerpanel.h"
#include "controls/progressbar.h"
#include "controls/slider.h"
#include "controls/spinbutton.h"
#include "controls/cyclespinbutton.h"
#include "controltesthelpers.h"
#include "countedbeeps.h"
#include "editor/regions/repeatcountspinner.h"
#include "editor/regions/timespinner.h"

using namespace kovra;
using namespace kovra::testing;

namespace {

QString shotPath(const QString &name, qreal ratio)
{
    QDir().mkpath(QStringLiteral(KOVRA_SHOTS_DIR));
    const QString suffix = ratio > 1.0 ? QStringLiteral("@%1x").arg(ratio) : QString();
    return QStringLiteral(KOVRA_SHOTS_DIR "/%1%2.png").arg(name, suffix);
}

// Saves the sheet, and an enlarged copy for looking at single pixels.
void save(QWidget &sheet, const QString &name, int enlarge = 1)
{
    // grab renders at the screen's device pixel ratio, so the image can hold more pixels than the
    // widget's logical size.
    QImage image = sheet.grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    // If QVERIFY fails here, it returns from save and marks the running slot as failed.
    QVERIFY(image.save(shotPath(name, ratio)));
    if (enlarge > 1) {
        // FastTransformation turns each pixel into an enlarge × enlarge block without smoothing,
        // so single pixels stay readable. The copy keeps the ratio suffix after "-zoom".
        const QImage big = image.scaled(image.size() * enlarge, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QVERIFY(big.save(shotPath(name + QStringLiteral("-zoom"), ratio)));
    }
}

// Returns a new parentless widget that the caller owns. autoFillBackground makes the Window colour
// appear in grabs.
QWidget *sheet(const QSize &size, const QColor &background)
{
    auto *widget = new QWidget;
    widget->resize(size);
    widget->setAutoFillBackground(true);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, background);
    widget->setPalette(pal);
    return widget;
}

// Adds 21 items: a blank at index 0, 0.5 to 9.5 in half steps at indexes 1 to 19, and "on" at
// index 20.
void fillTimes(TimeSpinner *spinner)
{
    spinner->addItem(QString());
    for (int j = 1; j <= 19; ++j)
        spinner->addItem(QString::number(j * 0.5, 'f', 1));
    spinner->addItem(QStringLiteral("on"));
}

QPixmap markerPicture(const QString &text, const QColor &color)
{
    QPixmap pixmap(40, 38);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(24);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, text);
    return pixmap;
}

} // namespace

class TestControlShots final : public QObject {
    Q_OBJECT

private slots:
    void spinButtons();
    void textSpinners();
    void panels();
    void progressBars();
    void sliders();
    void valueTip();
    void notice();
};

void TestControlShots::spinButtons()
{
    // Eight columns 24 px apart, starting from x = 8, make 8 * 24 + 8 = 200 px. The two rows sit
    // at y = 8 and y = 32.
    std::unique_ptr<QWidget> page(sheet(QSize(8 * 24 + 8, 56), QColor(240, 240, 240)));
    const auto place = [&page](SpinButton *spin, int column, int row) {
        spin->setParent(page.get());
        spin->move(8 + column * 24, 8 + row * 24);
        return spin;
    };
    place(new SpinButton, 0, 0);
    // moveTo sends a move with no button held, giving a hover state. pressAt sends a press with no
    // release, so that button stays pressed in the shot.
    moveTo(place(new SpinButton, 1, 0), QPointF(8, 3));
    auto *pressed = place(new SpinButton, 2, 0);
    moveTo(pressed, QPointF(8, 3));
    pressAt(pressed, QPointF(8, 3));
    // The same two states at (8, 13), lower in the button than (8, 3).
    moveTo(place(new SpinButton, 3, 0), QPointF(8, 13));
    auto *pressedLower = place(new SpinButton, 4, 0);
    moveTo(pressedLower, QPointF(8, 13));
    pressAt(pressedLower, QPointF(8, 13));
    place(new SpinButton, 5, 0)->setControlEnabled(false);
    auto *both = place(new SpinButton, 6, 0);
    // Resized to 17 × 18 with the pointer at (8, 9), near its middle.
    both->resize(17, 18);
    moveTo(both, QPointF(8, 9));
    place(new CycleSpinButton, 7, 0);
    auto *wide = place(new SpinButton, 0, 1);
    // Direction 0 combined with a wide 34 × 17 size.
    wide->setDirection(0);
    wide->resize(34, 17);
    moveTo(wide, QPointF(6, 8));
    place(new SpinButton, 2, 1)->resize(17, 22);
    save(*page, QStringLiteral("spinbuttons"), 6);
}

void TestControlShots::textSpinners()
{
    std::unique_ptr<QWidget> page(sheet(QSize(300, 130), QColor(76, 134, 195)));
    const QStringList texts{"0.5", "9.5", "on", "", "3.0"};
    // Places spinners four to a row: i % 4 picks a column 70 px apart and i / 4 picks a row, so
    // the fifth sits at (8, 38).
    for (int i = 0; i < texts.size(); ++i) {
        auto *spinner = new TimeSpinner(page.get());
        fillTimes(spinner);
        spinner->setAlignment(TimeSpinner::AlignCenter);
        spinner->setGeometry(8 + (i % 4) * 70, 8 + (i / 4) * 30, 60, 20);
        // The blank is chosen with setValue(-1) rather than with empty text.
        if (texts.at(i).isEmpty())
            spinner->setValue(-1);
        else
            spinner->setText(texts.at(i));
        // The fifth spinner, showing "3.0", is drawn disabled.
        if (i == 4)
            spinner->setEnabled(false);
    }
    auto *count = new RepeatCountSpinner(page.get());
    for (int j = 1; j <= 20; ++j)
        count->addItem(QString::number(j));
    count->addItem(QStringLiteral("Continuous"));
    count->setAlignment(TimeSpinner::AlignCenter);
    count->setGeometry(8, 68, 100, 20);
    count->setValue(20);
    // countLeft keeps its default alignment, to compare against the centred count above it.
    auto *countLeft = new RepeatCountSpinner(page.get());
    for (int j = 1; j <= 20; ++j)
        countLeft->addItem(QString::number(j));
    countLeft->setGeometry(120, 68, 60, 20);
    countLeft->setValue(4);
    // The step strip's size: 660 x 315 twips.
    const QStringList stripTexts{"0.5", "9.5", "on", ""};
    for (int i = 0; i < stripTexts.size(); ++i) {
        auto *spinner = new TimeSpinner(page.get());
        fillTimes(spinner);
        spinner->setAlignment(TimeSpinner::AlignCenter);
        // 660 × 315 twips at 15 twips a pixel (96 DPI) gives 44 × 21 px.
        spinner->setGeometry(8 + i * 50, 100, 44, 21);
        if (stripTexts.at(i).isEmpty())
            spinner->setValue(-1);
        else
            spinner->setText(stripTexts.at(i));
    }
    // This sheet alone is shown and waited on until exposed before the grab.
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    save(*page, QStringLiteral("textspinners"), 3);
}

void TestControlShots::panels()
{
    // Six panels 30 px apart, each 22 × 21 px as in the step strip.
    std::unique_ptr<QWidget> page(sheet(QSize(6 * 30 + 10, 40), QColor(76, 134, 195)));
    for (int i = 0; i < 6; ++i) {
        auto *panel = new MarkerPanel(page.get());
        panel->setGeometry(8 + i * 30, 8, 22, 21);
        // 12813900 is the raw value for (76, 134, 195), which is also the page colour here.
        panel->setBackColor(12813900);
        // Panel 1 gets a light fill; the others get the system window background.
        panel->setFillColor(i == 1 ? ColorValue::rgb(255, 230, 120) : ColorValue(ColorValue::WindowBackground));
        if (i == 2)
            panel->setPictureByReference(markerPicture(QStringLiteral("S"), QColor(230, 90, 40)));
        if (i == 3)
            panel->setPictureByReference(markerPicture(QStringLiteral("E"), QColor(40, 150, 70)));
        // As the marker panel tests show, setting none by value hides the outline too. Panel 5's
        // none by reference after a picture brings the outline back.
        if (i == 4)
            panel->setPictureByValue(std::nullopt);
        if (i == 5) {
            panel->setPictureByReference(markerPicture(QStringLiteral("S"), QColor(230, 90, 40)));
            panel->setPictureByReference(std::nullopt);
        }
    }
    save(*page, QStringLiteral("panels"), 4);
}

void TestControlShots::progressBars()
{
    std::unique_ptr<QWidget> page(sheet(QSize(170, 100), QColor(240, 240, 240)));
    const int values[] = {0, 37, 100};
    // Three bars 28 px apart, at values 0, 37 and 100.
    for (int i = 0; i < 3; ++i) {
        auto *bar = new ProgressBar(page.get());
        bar->setGeometry(10, 10 + i * 28, 150, 19);
        bar->setBackColor(16777215);
        bar->setFillColor(16750899);
        bar->setValue(values[i]);
    }
    save(*page, QStringLiteral("progress"), 3);
}

void TestControlShots::sliders()
{
    std::unique_ptr<QWidget> page(sheet(QSize(330, 110), QColor(17, 62, 140)));
    // Drawn at the page's pixel ratio and shared by the two large sliders.
    const QPixmap thumb = Slider::drawnThumb(QSize(32, 32), page->devicePixelRatioF());
    auto *sound = new Slider(page.get());
    // 9190929 is the raw value for (17, 62, 140), matching the page behind it.
    sound->setBackColor(9190929);
    sound->setSliderIcon(thumb);
    sound->setOrientation(Slider::Horizontal);
    sound->setRailPicture(Slider::drawnRail(Slider::Horizontal, QSize(113, 36), 11, page->devicePixelRatioF()));
    sound->setRailStyle(Slider::RailPicture);
    // The horizontal slider runs from -5 to 5 at 2. The next one keeps its default orientation
    // with a vertical rail, from -3 to 3 at -1.
    sound->setMin(-5);
    sound->setMax(5);
    sound->setValue(2);
    sound->move(10, 10);

    auto *light = new Slider(page.get());
    light->setBackColor(9190929);
    light->setSliderIcon(thumb);
    light->setRailPicture(Slider::drawnRail(Slider::Vertical, QSize(36, 79), 7, page->devicePixelRatioF()));
    light->setRailStyle(Slider::RailPicture);
    light->setMin(-3);
    light->setMax(3);
    light->setValue(-1);
    light->move(140, 10);

    // One slider for each rail style 0 to 4, each 20 px lower than the last, set to values 0, 2,
    // 4, 6 and 8.
    for (int style = 0; style <= 4; ++style) {
        auto *plain = new Slider(page.get());
        plain->setBackColor(ColorValue::ButtonFace);
        plain->setSliderIcon(Slider::drawnThumb(QSize(16, 16), page->devicePixelRatioF()));
        plain->setOrientation(Slider::Horizontal);
        plain->setRailStyle(style);
        plain->resize(130, 16);
        plain->move(190, 6 + style * 20);
        plain->setValue(style * 2);
    }
    save(*page, QStringLiteral("sliders"), 3);
}

void TestControlShots::valueTip()
{
    ValueTip tip;
    tip.setTipText(QStringLiteral("-4"));
    const QLabel *label = tip.tipLabel();
    // Sized to its label plus 4 px across and 3 px down.
    tip.resize(label->width() + 4, label->height() + 3);
    save(tip, QStringLiteral("valuetip"), 6);
}

void TestControlShots::notice()
{
    test::CountedBeeps quiet;
    NoticeBox box(nullptr, quiet);
    box.setMessage(QStringLiteral("Start"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    save(box, QStringLiteral("notice"), 2);
    // Called only after the shot has been saved.
    box.exitTimerTick();

    std::unique_ptr<QWidget> page(sheet(QSize(200, 44), QColor(255, 255, 255)));
    auto *ok = new DialogButton(QStringLiteral("OK"), page.get());
    ok->setGeometry(8, 8, 76, 26);
    auto *about = new DialogButton(QStringLiteral("E&xit"), page.get());
    about->setButtonStyle(13);
    about->setBackColor(ColorValue::rgb(200, 225, 250));
    about->setGeometry(100, 8, 76, 26);
    save(*page, QStringLiteral("dialogbuttons"), 2);
}

// QTEST_MAIN builds a full QApplication, which the widgets need.
QTEST_MAIN(TestControlShots)
#include "tst_controlshots.moc"
