// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/controlpicture.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace kovra {

namespace {

// Rounding up means a fractional ratio never loses a device pixel: 15 logical pixels at 1.25 gives
// 18.75, which becomes 19.
QSize deviceSize(const QSize &logical, qreal ratio)
{
    return QSize(int(std::ceil(logical.width() * ratio)), int(std::ceil(logical.height() * ratio)));
}

} // namespace

QPixmap ControlPicture::load(const QString &path, const QSize &logicalSize, qreal devicePixelRatio)
{
    // A ratio of 0 or less counts as 1, here and in fromIcon and blank.
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The suffix is lowercased, so "ART.SVG" takes the SVG path too; every other suffix goes to
    // QImageReader.
    if (suffix == QLatin1String("svg") || suffix == QLatin1String("svgz")) {
        QSvgRenderer renderer(path);
        // An SVG that is missing or can't be parsed gives a null pixmap, as a bitmap that can't be
        // read does.
        if (!renderer.isValid())
            return {};
        const QSize logical = logicalSize.isEmpty() ? renderer.defaultSize() : logicalSize;
        QPixmap pixmap(deviceSize(logical, ratio));
        // A new QPixmap's contents are undefined, so it is cleared to transparent before the SVG
        // is drawn over it.
        pixmap.fill(Qt::transparent);
        {
            QPainter painter(&pixmap);
            renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixmap.size())));
        }
        pixmap.setDevicePixelRatio(ratio);
        return pixmap;
    }
    QImageReader reader(path);
    // The reader scales to device pixels while decoding. Without a logical size, the image keeps
    // its pixel size and gets ratio 1 (see the ratio set below), so it covers that many logical
    // pixels.
    if (!logicalSize.isEmpty())
        reader.setScaledSize(deviceSize(logicalSize, ratio));
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(logicalSize.isEmpty() ? 1.0 : ratio);
    return pixmap;
}

QPixmap ControlPicture::fromIcon(const QIcon &icon, const QSize &logicalSize, qreal devicePixelRatio)
{
    if (icon.isNull() || logicalSize.isEmpty())
        return {};
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // The icon is asked for device pixels; the pixmap it returns may be smaller than asked, and
    // logicalSize then reports what it really covers.
    QPixmap pixmap = icon.pixmap(deviceSize(logicalSize, ratio));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QSize ControlPicture::logicalSize(const QPixmap &pixmap)
{
    if (pixmap.isNull())
        return {};
    // Logical size is device size over ratio: 38 x 38 at 2.0 gives 19 x 19.
    return (QSizeF(pixmap.size()) / pixmap.devicePixelRatio()).toSize();
}

QPixmap ControlPicture::blank(const QSize &logicalSize, qreal devicePixelRatio, const QColor &fill)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // Here the device size is rounded to the nearest pixel: 15 at 1.25 gives 18.75, which becomes
    // 19.
    QPixmap pixmap((QSizeF(logicalSize) * ratio).toSize());
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(fill);
    return pixmap;
}

} // namespace kovra
