// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/regions/stepstrip.h"

#include <algorithm>
#include <QCursor>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>

#include "editor/document/controlwords.h"
#include "editor/look/artwork.h"
#include "controls/markerpanel.h"
#include "controls/spinbutton.h"
#include "editor/regions/controlid.h"
#include "editor/regions/timespinner.h"
#include "editor/look/editorstyle.h"
#include "model/timelist.h"
#include "editor/regions/picturebox.h"
#include "editor/regions/playingframe.h"
#include "editor/regions/stripcontent.h"
#include "controls/decimalseparator.h"
#include "controls/twips.h"

namespace kovra {

namespace {

// The region's own place in the window; the places below are the window's.
constexpr int kLeft = 75;
constexpr int kTop = 1260;
constexpr int kHolderLeft = 2220;
constexpr int kHolderTop = 1745;
// Tile lefts are in picContent twips. Column 0's tile starts at kFirstTile and the last column's
// tile starts at kLastTile; tileLeft spreads the rest between them.
constexpr int kFirstTile = 510;
constexpr int kLastTile = 18930;
constexpr int kTileSize = 675;
constexpr int kTileTop = 600;
constexpr int kSpinnerTop = 1365;
// When scrolled fully right, picContent's right edge meets picHolder's: 13290 + 6870 = 20160.
constexpr int kScrollMax = StepStrip::kContentWidth - StepStrip::kHolderWidth;   // 13290

constexpr TwipsOrigin kOrigin{kLeft, kTop};

// A marker the light gets but that pairs with nothing: shown, but faded.
QPixmap faded(const QPixmap &icon)
{
    // The copy matches the icon's size and pixel ratio and is cleared to transparent first. Only
    // the icon, drawn at 40% opacity, shows, and it stays sharp on high-density screens.
    QPixmap out(icon.size());
    out.setDevicePixelRatio(icon.devicePixelRatio());
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setOpacity(0.4);
    painter.drawPixmap(0, 0, icon);
    return out;
}

} // namespace

// Adding (kColumns - 1) / 2 before the division rounds to the nearest twip. With 24 columns,
// column 1 is 510 + 18431 / 23 = 1311, and column 23 lands exactly on 18930.
int StepStrip::tileLeft(int column)
{
    // The columns are a little over 800 twips apart, from 510 to 18930.
    return kFirstTile + (column * (kLastTile - kFirstTile) + (kColumns - 1) / 2) / (kColumns - 1);
}

StepStrip::StepStrip(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ProgramControl"));
    setControlId(this, {ControlId::Kind::Region, 1});
    // The region itself is placed in plain window twips. Its children go through kOrigin so they
    // are measured from its corner.
    setGeometry(Twips::rect(kLeft, kTop, 9360, 2580));
    buildLegend();

    m_holder = new QWidget(this);
    m_holder->setObjectName(QStringLiteral("picHolder"));
    m_holder->setGeometry(kOrigin.rect(kHolderLeft, kHolderTop, kHolderWidth, kHolderHeight));

    // picContent is far wider than picHolder (20160 against 6870 twips) and moves only sideways
    // inside it, through scrollTo.
    m_content = new StripContent(m_holder);
    m_content->setObjectName(QStringLiteral("picContent"));
    m_content->setGeometry(Twips::rect(0, 0, kContentWidth, kContentHeight));
    // StripContent passes on only Step and Marker targets, so any target that is not a step is a
    // marker panel.
    connect(m_content, &StripContent::tileDropped, this, [this](const ControlId &target, const PaletteTile &tile) {
        if (target.kind == ControlId::Kind::Step)
            emit stepDropped(target.index, tile);
        else
            emit markerDropped(target.index, tile);
    });

    m_scroll = new QScrollBar(Qt::Horizontal, m_holder);
    m_scroll->setObjectName(QStringLiteral("HScroll1"));
    // Named after the label beside it, for a screen reader.
    m_scroll->setAccessibleName(tr("Scroll the steps"));
    // The bar fills picHolder below the visible strip, from the content's height down to the
    // holder's: 2065 - 1790 = 275 twips tall.
    const QRect viewport = Twips::rect(0, 0, kHolderWidth, kContentHeight);
    m_scroll->setGeometry(0, viewport.height(), viewport.width(),
                          Twips::toPixelsX(kHolderHeight) - viewport.height());
    // Any change of value, whether from the user or from keepInView, slides picContent.
    connect(m_scroll, &QScrollBar::valueChanged, this, &StepStrip::scrollTo);

    for (int i = 0; i < kColumns; ++i)
        buildColumn(i);
}

// Captions sit at kHolderTop plus the offsets the columns use inside picContent (kTileTop,
// kSpinnerTop, kContentHeight), so each caption lines up with its row.
void StepStrip::buildLegend()
{
    style::title(this, tr("Program control"), QStringLiteral("lblcaption(0)"))
        ->setGeometry(kOrigin.rect(210, 1320, 4000, 330));
    style::label(this, tr("Repeat/Order"), QStringLiteral("lbl(2)"))
        ->setGeometry(kOrigin.rect(210, kHolderTop + 150, 1950, 330));

    auto *ledIcon = new PictureBox(this);
    ledIcon->setObjectName(QStringLiteral("Image1"));
    ledIcon->setPicture(art::kLedIcon);
    ledIcon->setGeometry(kOrigin.rect(270, kHolderTop + kTileTop, 480, 480));
    auto *led = style::label(this, tr("L E D"), QStringLiteral("lblcaption(3)"));
    led->setGeometry(kOrigin.rect(165, kHolderTop + kTileTop + 480, 700, 270));
    led->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    style::label(this, tr("Light color"), QStringLiteral("lbl(1)"))
        ->setGeometry(kOrigin.rect(900, kHolderTop + kTileTop + 180, 1290, 330));

    style::label(this, tr("Time"), QStringLiteral("lbl(0)"))
        ->setGeometry(kOrigin.rect(210, kHolderTop + kSpinnerTop, 1950, 315));
    style::label(this, tr("Scroll"), QStringLiteral("lbl(16)"))
        ->setGeometry(kOrigin.rect(210, kHolderTop + kContentHeight, 1950, 275));
}

void StepStrip::buildColumn(int i)
{
    Column &c = m_columns[static_cast<std::size_t>(i)];
    const int left = tileLeft(i);

    // The lane runs from 45 twips left of the tile to 45 twips right of it, and from just above
    // the marker panel to below the time spinner, so all three sit on one lane.
    m_content->addLane(Twips::rect(left - 45, 90, 765, 1635));

    c.panel = new MarkerPanel(m_content);
    c.panel->setObjectName(QStringLiteral("pnlCycle(%1)").arg(i));
    c.panel->setBackColor(ColorValue::rgb(76, 134, 195));
    // The marker panel and the number share the row above the tile. The panel starts at left + 45
    // and the number follows at left + 375, ending level with the tile's right edge at left + 675.
    c.panel->setGeometry(Twips::rect(left + 45, 165, 330, 315));
    c.panel->setToolTip(tr("Drop a repeat marker here"));
    setControlId(c.panel, {ControlId::Kind::Marker, i});
    // The strip's content takes the drops on its panels.
    c.panel->setAcceptDrops(false);
    connect(c.panel, &MarkerPanel::mouseDown, this, [this, i](Qt::MouseButton button) {
        // mouseDown carries only the button, so the pointer's place is read from QCursor when the
        // signal is emitted.
        emit markerPressed(i, button, QCursor::pos());
    });
    connect(c.panel, &MarkerPanel::dblClick, this, [this, i] { emit markerDoubleClicked(i); });

    c.number = new QLabel(QString::number(i + 1), m_content);
    c.number->setObjectName(QStringLiteral("lblNumber(%1)").arg(i));
    QFont bold = style::labelFont();
    bold.setBold(true);
    c.number->setFont(bold);
    QPalette pal = c.number->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    c.number->setPalette(pal);
    c.number->setAlignment(Qt::AlignCenter);
    c.number->setGeometry(Twips::rect(left + 375, 165, 300, 315));

    c.tile = new PictureBox(m_content);
    c.tile->setObjectName(QStringLiteral("picAction(%1)").arg(i));
    c.tile->setGeometry(Twips::rect(left, kTileTop, kTileSize, kTileSize));
    setControlId(c.tile, {ControlId::Kind::Step, i});
    connect(c.tile, &PictureBox::pressed, this,
            [this, i](Qt::MouseButton button, const QPoint &pos) { emit stepPressed(i, button, pos); });

    c.spinner = new TimeSpinner(m_content);
    c.spinner->setObjectName(QStringLiteral("UpDown1(%1)").arg(i));
    c.spinner->setGeometry(Twips::rect(left + 8, kSpinnerTop, 660, 315));
    // The spinner and the spin button that takes its focus are one control.
    setControlId(c.spinner, {ControlId::Kind::Time, i});
    setControlId(c.spinner->spinButton(), {ControlId::Kind::Time, i});
    // TimeSpinner raises valueEdited only for a change made in a user gesture, so setValue calls
    // from showSteps never come back as timeEdited.
    connect(c.spinner, &TimeSpinner::valueEdited, this, [this, i](int position) { emit timeEdited(i, position); });
}

void StepStrip::setTimeSpinnersEnabled(bool enabled)
{
    for (Column &c : m_columns)
        c.spinner->setEnabled(enabled);
}

void StepStrip::prepareScrollBar()
{
    m_scroll->setMinimum(0);
    // The range and steps are in twips, because scrollTo converts the value with Twips::toPixelsX.
    m_scroll->setMaximum(kScrollMax);
    m_scroll->setSingleStep(100);
    m_scroll->setPageStep(500);
}

void StepStrip::fillTimeLists()
{
    // The spinners keep positions, not words, so "on" can show in the
    // window's language.
    const auto texts = TimeList::texts(systemDecimalSeparator());
    for (Column &c : m_columns) {
        // Each item's index is its position. A position TimeList calls on shows the translated
        // word; every other position shows TimeList's text built with the system's decimal
        // separator.
        for (std::size_t position = 0; position < texts.size(); ++position)
            c.spinner->addItem(TimeList::isOn(int(position)) ? TimeSpinner::tr("on")
                                                              : QString::fromStdString(texts[position]));
        c.spinner->setAlignment(TimeSpinner::AlignCenter);
    }
}

void StepStrip::blankSteps()
{
    for (Column &c : m_columns) {
        c.tile->setPicture(art::kStepBlank);
        c.tile->setTag(QString());
    }
}

void StepStrip::showProgram(const LightProgram &program)
{
    showSteps(program, 0, kColumns - 1);
    showMarkers(program, 0, kColumns - 1);
}

void StepStrip::showSteps(const LightProgram &program, int first, int last)
{
    // The range is clamped to the columns. For example, first -3 and last 2 redraw columns 0 to 2,
    // and first greater than last redraws nothing.
    for (int i = std::max(first, 0); i <= std::min(last, kColumns - 1); ++i) {
        Column &c = m_columns[static_cast<std::size_t>(i)];
        const ProgramStep &step = program.step(i);
        if (step.color) {
            c.tile->setPicture(art::stepPicture(*step.color));
            // The tag holds the colour's name; a blank step gets an empty tag.
            c.tile->setTag(QString::fromUtf8(colorName(*step.color).data(),
                                             static_cast<int>(colorName(*step.color).size())));
            // The colour in words, and the time: not by hue alone.
            c.tile->setToolTip(ControlWords::stepValue(program, i));
        } else {
            c.tile->setPicture(art::kStepBlank);
            c.tile->setTag(QString());
            c.tile->setToolTip(tr("Drop a color here"));
        }
        // The spinner is set only when its position differs, so an unchanged column's spin button
        // is left alone during a redraw.
        if (c.spinner->value() != step.timeCode)
            c.spinner->setValue(step.timeCode);
        c.spinner->setEnabled(step.timeEnabled());
    }
}

void StepStrip::showMarkers(const LightProgram &program, int first, int last)
{
    for (int i = std::max(first, 0); i <= std::min(last, kColumns - 1); ++i)
        showMarker(i, program.step(i).marker);
}

void StepStrip::showMarker(int i, const RepeatMarker &marker)
{
    Column &c = m_columns[static_cast<std::size_t>(i)];
    const QString text = QString::fromStdString(marker.text());
    const RepeatMarker::Appearance appearance = marker.appearance();
    // The tag and tool tip are refreshed on every call. Only the picture below is skipped when the
    // appearance is unchanged.
    c.panel->setTag(text);
    c.panel->setToolTip(ControlWords::text(AccessibleWords::markerTip(marker.text(), appearance.unpaired)));
    // lookShown stays false until the first picture is set. This means a default shown value that
    // happens to equal the first appearance still gets drawn.
    if (appearance == c.shown && c.lookShown)
        return;
    c.shown = appearance;
    c.lookShown = true;
    // Each new appearance starts from the window background before its picture, if any, is set.
    c.panel->setFillColor(ColorValue::WindowBackground);
    switch (appearance.look) {
    case RepeatMarker::Look::Outline:
        c.panel->setPictureByReference(std::nullopt);
        break;
    case RepeatMarker::Look::Background:
        c.panel->setPictureByValue(std::nullopt);
        break;
    case RepeatMarker::Look::StartIcon:
    case RepeatMarker::Look::EndIcon: {
        // The icon is rendered at the size of the panel's picture area and at its device pixel
        // ratio. An unpaired marker's icon is shown faded.
        const QSize size = c.panel->pictureRect().size().toSize();
        const QPixmap icon = art::pixmap(art::markerIcon(appearance.look), size, c.panel->devicePixelRatioF());
        c.panel->setPictureByReference(appearance.unpaired ? faded(icon) : icon);
        break;
    }
    }
}

void StepStrip::scrollTo(int value)
{
    // The value is converted from twips to pixels and the sheet is moved left by that amount. A
    // value of 0 shows column 0 at picHolder's left edge.
    m_content->move(-Twips::toPixelsX(value), 0);
}

void StepStrip::setPlayingStep(int step)
{
    // Any value outside 0..kColumns - 1 means no playing step.
    m_playingStep = step >= 0 && step < kColumns ? step : -1;
    if (m_playingStep < 0) {
        if (m_playingFrame)
            m_playingFrame->hide();
        return;
    }
    if (!m_playingFrame)
        m_playingFrame = new PlayingFrame(m_content);
    m_playingFrame->frame(stepTile(m_playingStep)->geometry());
    keepInView(m_playingStep);
}

void StepStrip::keepInView(int column)
{
    const int left = tileLeft(column);
    const int shown = m_scroll->value();
    // The test is in picContent twips: the whole tile must lie between the scroll value and that
    // value plus the holder's width.
    if (left >= shown && left + kTileSize <= shown + kHolderWidth)
        return;
    // Scrolled so the column before it shows too (from its lane's left edge,
    // 45 twips before its tile), and the ones after it: the strip then moves
    // once for every few steps played, not for each.
    const int wanted = column > 0 ? tileLeft(column - 1) - 45 : 0;
    // With 24 columns, column 10 (left 8519) is out of view at value 0, so the value becomes
    // tileLeft(9) - 45 = 7673. Column 23 asks for 18084, which is held at the maximum of 13290.
    m_scroll->setValue(std::clamp(wanted, m_scroll->minimum(), m_scroll->maximum()));
}

} // namespace kovra

namespace kovra {

void StepStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Draws the region's card behind all its children.
    style::paintCard(p, rect());
}

} // namespace kovra
