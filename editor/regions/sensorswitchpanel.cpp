// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/regions/sensorswitchpanel.h"

#include <QLabel>
#include <QPainter>

#include "editor/look/artwork.h"
#include "editor/regions/controlid.h"
#include "controls/slider.h"
#include "editor/look/editorstyle.h"
#include "model/sensorsettings.h"
#include "editor/regions/picturebox.h"
#include "editor/look/sliderpictures.h"
#include "controls/twips.h"

namespace kovra {

namespace {

constexpr int kButtonTop = 780;
constexpr int kButtonWidth = 840;
constexpr int kButtonHeight = 450;
// The ON and OFF buttons share one size and one top, and each button has a radio dot to its left.
constexpr int kDotSize = 270;

} // namespace

SensorSwitchPanel::SensorSwitchPanel(Kind kind, QWidget *parent) : QWidget(parent)
{
    // One class serves two panels: Sound, or otherwise infrared. Only the sound panel builds a
    // slider.
    const bool sound = kind == Kind::Sound;
    setObjectName(sound ? QStringLiteral("picB") : QStringLiteral("picC"));
    setControlId(this, {ControlId::Kind::Region, sound ? 3 : 4});
    // The two panels differ only in height, 1425 against 1395 twips.
    resize(sound ? Twips::size(4605, 1425) : Twips::size(4605, 1395));

    style::title(this, sound ? tr("Sensor control B") : tr("Sensor control C"),
                 sound ? QStringLiteral("lbl(7)") : QStringLiteral("lbl(5)"))
        ->setGeometry(Twips::rect(150, 75, 4200, 330));
    style::label(this, sound ? tr("Sound sensor") : tr("Infrared sensor"),
                 sound ? QStringLiteral("lbl(12)") : QStringLiteral("Label4(1)"))
        ->setGeometry(Twips::rect(150, 420, 2400, 300));

    const QString prefix = sound ? QStringLiteral("PicSound") : QStringLiteral("PicRay");
    m_onDot = new PictureBox(this);
    m_onDot->setObjectName(prefix + QStringLiteral("opt1"));
    // The dot is centred on the button's height: (450 - 270) / 2 = 90, so its top is at 870. Its
    // middle is 870 + 135 = 1005, the same as the button's 780 + 225.
    m_onDot->setGeometry(Twips::rect(150, kButtonTop + (kButtonHeight - kDotSize) / 2, kDotSize, kDotSize));
    m_onButton = makeButton(prefix + QStringLiteral("0"), art::kButtonOn, art::kButtonOnDown, true);
    m_onButton->setGeometry(Twips::rect(465, kButtonTop, kButtonWidth, kButtonHeight));
    // The switch ids are 0 and 1 for sound, and 2 and 3 for infrared, always on then off.
    setControlId(m_onButton, {ControlId::Kind::Switch, sound ? 0 : 2});

    m_offDot = new PictureBox(this);
    m_offDot->setObjectName(prefix + QStringLiteral("opt2"));
    // The off dot keeps the same 315-twip gap to its button as the on dot has (150 to 465).
    m_offDot->setGeometry(Twips::rect(1455, kButtonTop + (kButtonHeight - kDotSize) / 2, kDotSize, kDotSize));
    m_offButton = makeButton(prefix + QStringLiteral("1"), art::kButtonOff, art::kButtonOffDown, false);
    m_offButton->setGeometry(Twips::rect(1770, kButtonTop, kButtonWidth, kButtonHeight));
    setControlId(m_offButton, {ControlId::Kind::Switch, sound ? 1 : 3});

    if (sound)
        buildSlider();
    // The panel starts out showing OFF selected.
    showOn(false);
}

PictureBox *SensorSwitchPanel::makeButton(const QString &name, const QString &up, const QString &down, bool on)
{
    auto *button = new PictureBox(this);
    button->setObjectName(name);
    button->setPicture(up);
    button->setCursor(Qt::PointingHandCursor);
    // The down picture shows while any button is held, and the up picture comes back on release,
    // wherever the pointer is then. Both names are captured by value.
    connect(button, &PictureBox::pressed, button, [button, down] { button->setPicture(down); });
    connect(button, &PictureBox::released, button, [button, up] { button->setPicture(up); });
    // clicked comes only from a left release over the button, and `on` tells the listener which
    // button it was.
    connect(button, &PictureBox::clicked, this, [this, on] { emit switchClicked(on); });
    return button;
}

void SensorSwitchPanel::buildSlider()
{
    style::label(this, tr("Threshold"), QStringLiteral("Label4(0)"))
        ->setGeometry(Twips::rect(2790, 375, 1700, 300));
    m_slider = new Slider(this);
    m_slider->setObjectName(QStringLiteral("Slider1(0)"));
    setControlId(m_slider, {ControlId::Kind::Slider, 0});
    m_slider->move(Twips::point(2730, 660));
    setUpThresholdSlider(*m_slider, false, SensorSettings::kSoundThresholdMin, SensorSettings::kSoundThresholdMax);
    const QRect slider = m_slider->geometry();
    const QStringList marks = {QStringLiteral("-5"), QStringLiteral("0"), QStringLiteral("+5")};
    for (int k = 0; k < 3; ++k) {
        auto *mark = style::label(this, marks.at(k));
        QFont small = mark->font();
        // The marks are set smaller than the other labels.
        small.setPointSizeF(8.25);
        mark->setFont(small);
        mark->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // The marks spread across the slider from left to right. For example, a width of 100 gives
        // x offsets 2, 50 and 98, and each 30-pixel label is centred on x through x - 15.
        const int x = slider.left() + 2 + (slider.width() - 4) * k / 2;
        // bottom() is the slider's last row, so the marks start on the first row below it.
        mark->setGeometry(x - 15, slider.bottom() + 1, 30, 15);
    }
    connect(m_slider, &Slider::valueChanged, this, &SensorSwitchPanel::thresholdChanged);
}

void SensorSwitchPanel::showOn(bool on)
{
    // The two dots act as a radio pair, so exactly one of them shows selected.
    m_onDot->setPicture(on ? art::kRadioOn : art::kRadioOff);
    m_offDot->setPicture(on ? art::kRadioOff : art::kRadioOn);
}

void SensorSwitchPanel::showThreshold(int value)
{
    // m_slider is checked because the infrared panel builds no slider. The value is compared so
    // that an unchanged threshold leaves the slider alone.
    if (m_slider && m_slider->value() != value)
        m_slider->setValue(value);
}

void SensorSwitchPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    style::paintCard(p, rect());
}

} // namespace kovra
