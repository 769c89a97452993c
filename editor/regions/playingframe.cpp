// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/regions/playingframe.h"

#include <QPainter>

namespace kovra {

namespace {

// The Play button's green, brighter: apart from the keyboard's white focus
// ring and the carried tile's yellow, and beside every tile colour.
const QColor kRing(0x3d, 0xe8, 0x5f);
const QColor kEdge(0x06, 0x1a, 0x0c);

} // namespace

PlayingFrame::PlayingFrame(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("picPlaying"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
}

void PlayingFrame::frame(const QRect &tile)
{
    setGeometry(tile.adjusted(-kMargin, -kMargin, kMargin, kMargin));
    raise();
    show();
}

void PlayingFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // Two tones, so the ring shows on every colour: a bright green band
    // between dark edges (the dark stands out on white, yellow and green
    // tiles, the green on blue, purple and dark ones and on the strip).
    const QRectF box(rect());
    painter.setPen(QPen(kEdge, 2));
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 11, 11);
    painter.setPen(QPen(kRing, 2));
    painter.drawRoundedRect(box.adjusted(3, 3, -3, -3), 9, 9);
    painter.setPen(QPen(kEdge, 1));
    painter.drawRoundedRect(box.adjusted(4.5, 4.5, -4.5, -4.5), 8, 8);
}

} // namespace kovra
