// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures for the controls come as pixmaps; the window's artwork may be SVG
// or bitmaps in resources. This turns either into a pixmap of a given logical
// size rendered at the device pixel ratio, so it stays sharp on high-DPI screens.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace kovra {

class ControlPicture final {
public:
    // Loads path (":/art/x.svg", a .png, ...). An empty logicalSize keeps the
    // image's natural size (for SVG its default size). A missing file gives a
    // null pixmap.
    static QPixmap load(const QString &path, const QSize &logicalSize = {}, qreal devicePixelRatio = 1.0);
    static QPixmap fromIcon(const QIcon &icon, const QSize &logicalSize, qreal devicePixelRatio = 1.0);
    // A pixmap to draw on: logicalSize at the device pixel ratio (a ratio of 0
    // or less counts as 1), filled with fill.
    static QPixmap blank(const QSize &logicalSize, qreal devicePixelRatio, const QColor &fill = Qt::transparent);
    // The size a pixmap covers in logical pixels.
    static QSize logicalSize(const QPixmap &pixmap);
};

} // namespace kovra
