// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/regions/lightsensorpanel.h"

#include <QLabel>
#include <QPainter>

#include "editor/look/artwork.h"
#include "controls/slider.h"
#include "editor/regions/controlid.h"
#include "editor/look/editorstyle.h"
#include "editor/regions/picturebox.h"
#include "editor/look/sliderpictures.h"
#include "controls/twips.h"

namespace kovra {

namespace {

// The region's own place in the window; the places below are the window's.
constexpr int kLeft = 75;
constexpr int kTop = 3870;
constexpr int kTileTop = 4530;
constexpr int kTileSize = 660;
constexpr int kGroupTitleTop = 4215;

// kOrigin turns the window places below into places within this panel. For example, the title at
// 3915 lies 45 twips below the panel top at 3870.
constexpr TwipsOrigin kOrigin{kLeft, kTop};

// There are two pairs: 255 and 990 are the light-sensor tiles, and 1980 and 2715 are the
// LED-response tiles. Each group label starts at the first tile of its pair.
constexpr std::array<int, 4> kTileLeft = {255, 990, 1980, 2715};
// Slots 0 and 1 make condition 1, and slots 2 and 3 make condition 2.
constexpr std::array<int, 4> kSlotLeft = {3750, 4710, 5790, 6750};

// These strings are only marked for translation under the class context; tr() translates them
// where each tip is set.
const std::array<const char *, 4> kTileTips = {QT_TRANSLATE_NOOP("kovra::LightSensorPanel", "Brighter"),
                                               QT_TRANSLATE_NOOP("kovra::LightSensorPanel", "Darker"),
                                               QT_TRANSLATE_NOOP("kovra::LightSensorPanel", "Flash"),
                                               QT_TRANSLATE_NOOP("kovra::LightSensorPanel", "Lights off")};

} // namespace

// The base TileDropArea is given the Slot kind. Per the header, tiles dropped on the slots arrive
// as tileDropped.
LightSensorPanel::LightSensorPanel(QWidget *parent) : TileDropArea({ControlId::Kind::Slot}, parent)
{
    setObjectName(QStringLiteral("LightSensorPanel"));
    setControlId(this, {ControlId::Kind::Region, 2});
    setGeometry(Twips::rect(kLeft, kTop, 9360, 1575));
    style::title(this, tr("Sensor control A"), QStringLiteral("lbl(9)"))
        ->setGeometry(kOrigin.rect(210, 3915, 4000, 330));
    buildTiles();
    buildSlots();
    buildSlider();
}

void LightSensorPanel::buildTiles()
{
    style::label(this, tr("Light sensor"), QStringLiteral("lbl(10)"))
        ->setGeometry(kOrigin.rect(255, kGroupTitleTop, 1500, 300));
    style::label(this, tr("LED response"), QStringLiteral("lbl(11)"))
        ->setGeometry(kOrigin.rect(1980, kGroupTitleTop, 1500, 300));
    for (int i = 0; i < 4; ++i) {
        auto *tile = new PictureBox(this);
        tile->setObjectName(QStringLiteral("picLedA(%1)").arg(i));
        // A tile's control id, its PaletteTile::ledA index and its sensorTile() index are the same
        // i.
        setControlId(tile, {ControlId::Kind::SensorTile, i});
        const PaletteTile what = PaletteTile::ledA(i);
        tile->setPicture(art::paletteTile(what));
        tile->setTag(QString::fromStdString(what.tag()));
        tile->setToolTip(tr(kTileTips[static_cast<std::size_t>(i)]));
        tile->setCursor(Qt::OpenHandCursor);
        tile->setGeometry(kOrigin.rect(kTileLeft[static_cast<std::size_t>(i)], kTileTop, kTileSize, kTileSize));
        m_tiles[static_cast<std::size_t>(i)] = tile;
    }
}

void LightSensorPanel::buildSlots()
{
    style::label(this, tr("Condition 1"), QStringLiteral("lbl(13)"))
        ->setGeometry(kOrigin.rect(kSlotLeft[0], kGroupTitleTop, 1600, 300));
    style::label(this, tr("Condition 2"), QStringLiteral("lbl(14)"))
        ->setGeometry(kOrigin.rect(kSlotLeft[2], kGroupTitleTop, 1600, 300));
    for (int pair = 0; pair < 2; ++pair) {
        auto *plus = style::title(this, QStringLiteral("+"));
        plus->setAlignment(Qt::AlignCenter);
        // The "+" starts where the pair's first slot ends and is 300 twips wide. For example, 3750
        // + 660 = 4410, and 4410 + 300 = 4710, which is exactly where the second slot begins.
        plus->setGeometry(kOrigin.rect(kSlotLeft[static_cast<std::size_t>(pair * 2)] + kTileSize, kTileTop, 300, kTileSize));
    }
    for (int slot = 0; slot < 4; ++slot) {
        auto *box = new PictureBox(this);
        box->setObjectName(QStringLiteral("picActionA(%1)").arg(slot));
        setControlId(box, {ControlId::Kind::Slot, slot});
        // This placeholder picture stays until showSettings() replaces it.
        box->setPicture(art::sensorSlotPlaceholder(slot));
        box->setGeometry(kOrigin.rect(kSlotLeft[static_cast<std::size_t>(slot)], kTileTop, kTileSize, kTileSize));
        // The lambda captures slot, so the one signal tells which slot was pressed. pos is a
        // global point.
        connect(box, &PictureBox::pressed, this, [this, slot](Qt::MouseButton button, const QPoint &pos) {
            emit slotPressed(slot, button, pos);
        });
        m_slots[static_cast<std::size_t>(slot)] = box;
    }
}

void LightSensorPanel::buildSlider()
{
    auto *title = style::label(this, tr("Threshold"), QStringLiteral("lbl(15)"));
    title->setGeometry(kOrigin.rect(7380, 4710, 930, 300));
    title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_slider = new Slider(this);
    m_slider->setObjectName(QStringLiteral("Slider1(1)"));
    setControlId(m_slider, {ControlId::Kind::Slider, 1});
    // Only the top-left corner of this rect is used.
    m_slider->move(kOrigin.rect(8430, 4170, 540, 1245).topLeft());
    setUpThresholdSlider(*m_slider, true, SensorSettings::kLightThresholdMin, SensorSettings::kLightThresholdMax);
    const QRect slider = m_slider->geometry();
    const QStringList marks = {QStringLiteral("+3"), QStringLiteral("0"), QStringLiteral("-3")};
    for (int k = 0; k < 3; ++k) {
        auto *mark = style::label(this, marks.at(k));
        // This spreads the three marks evenly, with +3 at the top and -3 at the bottom. For
        // example, a height of 83 gives (83-20)*k/2 = 0, 31 and 63, so the marks sit 2, 33 and 65
        // pixels below the top.
        const int y = slider.top() + 2 + (slider.height() - 4 - 16) * k / 2;
        // QRect::right() is the last pixel column, so each mark starts 7 pixels past the slider's
        // width.
        mark->setGeometry(slider.right() + 6, y - 2, 30, 20);
    }
    connect(m_slider, &Slider::valueChanged, this, &LightSensorPanel::thresholdChanged);
}

void LightSensorPanel::showSettings(const SensorSettings &settings)
{
    for (int slot = 0; slot < 4; ++slot) {
        // A zero letter means an empty slot and gives an empty tag. A letter such as 'c' gives the
        // tag "c".
        const char letter = settings.conditionSlots[static_cast<std::size_t>(slot)];
        PictureBox *box = m_slots[static_cast<std::size_t>(slot)];
        box->setPicture(art::sensorSlotPicture(letter, slot));
        box->setTag(letter ? QString(QChar::fromLatin1(letter)) : QString());
    }
    // The value is compared first, so an unchanged threshold leaves the slider alone.
    if (m_slider->value() != settings.lightThreshold)
        m_slider->setValue(settings.lightThreshold);
}

void LightSensorPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Paints only the card background; the child widgets draw everything else.
    style::paintCard(p, rect());
}

} // namespace kovra
