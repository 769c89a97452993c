// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/regions/palette.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>

#include "editor/document/controlwords.h"
#include "editor/look/artwork.h"
#include "editor/regions/controlid.h"
#include "editor/look/editorstyle.h"
#include "editor/regions/picturebox.h"
#include "controls/twips.h"

namespace kovra {

namespace {

// Places inside the palette, which starts at the window's top-left corner.
constexpr int kTileTop = 465;
constexpr int kTileSize = 675;
constexpr int kFirstColourLeft = 465;
constexpr int kColourPitch = 795;
constexpr int kStartTileLeft = 7440;
constexpr int kEndTileLeft = 8325;

// The palette's own place in the window; the places below are the window's.
constexpr int kLeft = 75;
constexpr int kTop = 30;

constexpr TwipsOrigin kOrigin{kLeft, kTop};

int tileLeft(int index)
{
    if (index < 8)
        return kFirstColourLeft + index * kColourPitch;
    return index == 8 ? kStartTileLeft : kEndTileLeft;
}

// The tile's name, as a screen reader says it: a colour told by more than its hue.
QString tipFor(int index)
{
    const QString name = ControlWords::tile(PaletteTile::led(index));
    // The colours also go on a step by their key; the tip tells which.
    if (index < 8)
        return Palette::tr("%1 (key %2 on a step)").arg(name).arg(index + 1);
    return name;
}

} // namespace

Palette::Palette(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Palette"));
    setControlId(this, {ControlId::Kind::Region, 0});
    setGeometry(Twips::rect(kLeft, kTop, 9360, 1215));
    QLabel *colours = style::title(this, tr("L E D Color"), QStringLiteral("lblcaption(1)"));
    colours->setGeometry(kOrigin.rect(kFirstColourLeft, 105, 3600, 330));
    // Spaced out for the eye; read as a word.
    colours->setAccessibleName(tr("LED Color", "the palette's title as a screen reader says it"));
    style::title(this, tr("Repeat setting"), QStringLiteral("lblcaption(2)"))
        ->setGeometry(kOrigin.rect(kStartTileLeft - 60, 105, 1900, 330));

    style::line(this, QStringLiteral("Line2(1)"))->setGeometry(kOrigin.rect(7170, 180, 15, 1020));

    for (int i = 0; i < kTileCount; ++i) {
        auto *tile = new PictureBox(this);
        tile->setObjectName(QStringLiteral("picLed(%1)").arg(i));
        setControlId(tile, {ControlId::Kind::PaletteTile, i});
        tile->setPicture(art::paletteTile(tileAt(i)));
        tile->setGeometry(kOrigin.rect(tileLeft(i), kTileTop, kTileSize, kTileSize));
        tile->setCursor(Qt::OpenHandCursor);
        tile->setToolTip(tipFor(i));
        // The marker tags are fixed; the colours get theirs at start-up.
        if (i >= 8)
            tile->setTag(QString::fromStdString(tileAt(i).tag()));
        m_tiles[static_cast<std::size_t>(i)] = tile;
    }
}

void Palette::setStartupTags()
{
    for (int i = 0; i < 8; ++i)
        m_tiles[static_cast<std::size_t>(i)]->setTag(QString::fromStdString(tileAt(i).tag()));
}

void Palette::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    style::paintCard(p, rect());
}

} // namespace kovra
