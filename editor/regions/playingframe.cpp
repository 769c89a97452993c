// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/regions/playingframe.h"

#include <QPainter>

namespace kovra {

namespace {

// The Play button's green, brighter: apart from the keyboard's white focus
// ring and the carried tile's yellow, and beside every tile colour.
const QColor kRing(0x3d, 0xe8, 0x5f);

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
    // A bold green ring in a soft glow of its own colour.
    const QRectF box(rect());
    QColor glow = kRing;
    glow.setAlpha(110);
    painter.setPen(QPen(glow, 2));
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 11, 11);
    painter.setPen(QPen(kRing, 3));
    painter.drawRoundedRect(box.adjusted(3.5, 3.5, -3.5, -3.5), 9, 9);
}

} // namespace kovra
