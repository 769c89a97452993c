// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/preview/previewlamp.h"

#include <QPainter>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <numbers>

namespace kovra {

namespace {

// Pale, main and deep stops of the step tiles' gradients (art/step-*.svg),
// in palette order; the last is the unlit lamp of "Lights off".
const std::array<std::array<QRgb, 3>, 8> kShades = {{
    {0xffffff, 0xf6f8fc, 0xc2cde0},   // White
    {0xffb0a6, 0xf2302e, 0xb3121b},   // Red
    {0xfffbd2, 0xffdc1c, 0xeea400},   // Yellow
    {0xc0f7b6, 0x2fc44b, 0x14862c},   // Green
    {0xd8fcff, 0x2fd8f6, 0x0898c2},   // Light Blue
    {0x9ab8ff, 0x2452e8, 0x1232a4},   // Blue
    {0xefc6ff, 0xa63ae8, 0x6c1ab0},   // Purple
    {0x7a808b, 0x4b505a, 0x353941},   // Lights off
}};

// Number of rays round a lit bulb; paintRays spaces them evenly, 2π/8, so one ray every 45
// degrees.
constexpr int kRays = 8;

// Takes the colour by value, so the caller's shade stays opaque and only the returned copy gets
// the alpha.
QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

} // namespace

PreviewLamp::PreviewLamp(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("picLamp"));
    setFixedSize(kSize, kSize);
    setAttribute(Qt::WA_TranslucentBackground);
}

// Skips the repaint only when the colour is the same and no idle mark is showing; a lamp that was
// stopped or ended always repaints, even if it gets the same (empty) colour.
void PreviewLamp::showColor(std::optional<LightColor> color)
{
    if (color == m_color && m_idle == Idle::None)
        return;
    m_color = color;
    m_idle = Idle::None;
    update();
}

// Any colour is dropped, so showIdle(Idle::None) gives a plain dark lamp without a mark.
void PreviewLamp::showIdle(Idle idle)
{
    if (!m_color && idle == m_idle)
        return;
    m_color.reset();
    m_idle = idle;
    update();
}

PreviewLamp::Shades PreviewLamp::shadesOf(std::optional<LightColor> color)
{
    // No colour falls back to Lights off, the last row; paletteIndex must give 0 to 7, since the
    // table is indexed unchecked.
    const auto &rgb = kShades[static_cast<std::size_t>(paletteIndex(color.value_or(LightColor::LightsOff)))];
    return {QColor(rgb[0]), QColor(rgb[1]), QColor(rgb[2])};
}

void PreviewLamp::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // All drawing below is relative to the widget's centre, at (0, 0).
    painter.translate(QRectF(rect()).center());
    const Shades shades = shadesOf(m_color);
    // At kSize 220 the bulb radius is 59.4 px, so the rays' outer end at 1.62 radii (about 96 px)
    // stays inside the 110 px half-width.
    const qreal bulbRadius = std::min(width(), height()) * 0.27;
    // Glow and rays are painted first so the bulb covers their centre; the idle mark goes last, on
    // top of the bulb.
    if (lit()) {
        paintGlow(painter, shades, bulbRadius);
        paintRays(painter, shades, bulbRadius);
    }
    paintBulb(painter, shades, bulbRadius);
    paintIdleMark(painter, bulbRadius);
}

void PreviewLamp::paintIdleMark(QPainter &painter, qreal bulbRadius) const
{
    if (m_idle == Idle::None)
        return;
    const QColor mark(0xe8, 0xea, 0xee);
    painter.setBrush(Qt::NoBrush);
    // A filled square 0.76 bulb radii wide, with corners rounded by a fifth of its half-width.
    if (m_idle == Idle::Stopped) {
        // The Stop button's square.
        const qreal half = bulbRadius * 0.38;
        painter.setPen(Qt::NoPen);
        painter.setBrush(mark);
        painter.drawRoundedRect(QRectF(-half, -half, 2 * half, 2 * half), half * 0.2, half * 0.2);
        return;
    }
    // The end: a tick, as on a finished list.
    QPen pen(mark, bulbRadius * 0.16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    const QPointF tick[] = {{-bulbRadius * 0.42, 0}, {-bulbRadius * 0.1, bulbRadius * 0.32},
                            {bulbRadius * 0.45, -bulbRadius * 0.35}};
    painter.drawPolyline(tick, 3);
}

// With the bulb radius 59.4 and reach 110, edge is 0.54; the stops fall at 0.70 and 0.86, taking
// alpha from 235 through 120 and 40 to 0 at the widget's edge.
void PreviewLamp::paintGlow(QPainter &painter, const Shades &shades, qreal bulbRadius) const
{
    // A halo that fades out well before the widget's edge, so it never looks cut.
    const qreal reach = std::min(width(), height()) / 2.0;
    QRadialGradient halo(QPointF(0, 0), reach);
    const qreal edge = bulbRadius / reach;
    halo.setColorAt(0.0, withAlpha(shades.pale, 255));
    halo.setColorAt(edge, withAlpha(shades.main, 235));
    halo.setColorAt(edge + (1.0 - edge) * 0.35, withAlpha(shades.main, 120));
    halo.setColorAt(edge + (1.0 - edge) * 0.7, withAlpha(shades.main, 40));
    halo.setColorAt(1.0, withAlpha(shades.main, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(halo);
    painter.drawEllipse(QPointF(0, 0), reach, reach);
}

void PreviewLamp::paintRays(QPainter &painter, const Shades &shades, qreal bulbRadius) const
{
    QPen ray(withAlpha(shades.pale, 235), bulbRadius * 0.13, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(ray);
    for (int i = 0; i < kRays; ++i) {
        // (sin, -cos) makes ray 0 point straight up; as y grows downwards, ray 2 points right, so
        // the rays go round clockwise.
        const qreal angle = i * 2 * std::numbers::pi / kRays;
        const QPointF direction(std::sin(angle), -std::cos(angle));
        // Each ray runs from 1.3 to 1.62 bulb radii, leaving a gap between it and the bulb.
        painter.drawLine(direction * bulbRadius * 1.3, direction * bulbRadius * 1.62);
    }
}

void PreviewLamp::paintBulb(QPainter &painter, const Shades &shades, qreal bulbRadius) const
{
    // An unlit bulb shows the dark rim it sits in; a lit one outshines it.
    if (!lit()) {
        painter.setPen(QPen(QColor(0x0f, 0x11, 0x15), 2));
        painter.setBrush(QColor(0x2a, 0x2e, 0x36));
        painter.drawEllipse(QPointF(0, 0), bulbRadius * 1.1, bulbRadius * 1.1);
    }

    const QPointF light(-bulbRadius * 0.3, -bulbRadius * 0.35);
    // The gradient's focal point sits up and to the left, so the brightest part of the bulb is
    // off-centre there.
    QRadialGradient bulb(QPointF(0, 0), bulbRadius, light);
    if (lit()) {
        bulb.setColorAt(0.0, Qt::white);
        bulb.setColorAt(0.3, shades.pale);
        bulb.setColorAt(0.75, shades.main);
        bulb.setColorAt(1.0, shades.deep);
    } else {
        bulb.setColorAt(0.0, shades.pale);
        bulb.setColorAt(0.7, shades.main);
        bulb.setColorAt(1.0, shades.deep);
    }
    painter.setPen(QPen(lit() ? shades.deep : QColor(0x12, 0x14, 0x18), 1.5));
    painter.setBrush(bulb);
    painter.drawEllipse(QPointF(0, 0), bulbRadius, bulbRadius);

    painter.setPen(Qt::NoPen);
    // A small highlight up and to the left, brighter on a lit bulb (alpha 110) than on a dark one
    // (alpha 60).
    painter.setBrush(QColor(255, 255, 255, lit() ? 110 : 60));
    painter.drawEllipse(QPointF(-bulbRadius * 0.35, -bulbRadius * 0.42), bulbRadius * 0.22, bulbRadius * 0.32);
}

} // namespace kovra
