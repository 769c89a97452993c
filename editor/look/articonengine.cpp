// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/look/articonengine.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "editor/look/artwork.h"

namespace kovra {

ArtIconEngine::ArtIconEngine(QString pictureName)
    : m_pictureName(std::move(pictureName))
{
}

void ArtIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    // A painter without a device paints at ratio 1. A 16x16 rect at ratio 2 asks for a 32x32
    // pixmap, which is then marked ratio 2 so it fills the 16x16 rect.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap picture = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
    picture.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect, picture);
}

// State is ignored, so one picture serves both on and off.
QPixmap ArtIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State)
{
    const QPixmap picture = art::pixmap(m_pictureName, size);
    if (mode == QIcon::Normal)
        return picture;
    // Disabled and selected looks as the style draws them for any icon.
    QStyleOption option;
    return QApplication::style()->generatedIconPixmap(mode, picture, &option);
}

QIconEngine *ArtIconEngine::clone() const
{
    // The clone draws the same picture name.
    return new ArtIconEngine(m_pictureName);
}

QString ArtIconEngine::key() const
{
    // Every engine of this class shares one key.
    return QStringLiteral("kovra-art");
}

} // namespace kovra
