// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An icon drawn from one of the window's pictures, at whatever size it is asked
// for, through the picture cache. QIcon's own SVG support would load an icon
// engine plugin at start-up only to draw the window's icon.

#include <QIconEngine>
#include <QString>

namespace kovra {

class ArtIconEngine final : public QIconEngine {
public:
    explicit ArtIconEngine(QString pictureName);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;

private:
    QString m_pictureName;
};

} // namespace kovra
