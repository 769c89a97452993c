// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/look/artwork.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <array>
#include <memory>

#include "controls/controlpicture.h"

// The pictures live in a static library, so their resource must be
// registered by hand before the first use.
static void registerArtResource()
{
    Q_INIT_RESOURCE(art);
}

namespace kovra::art {

namespace {

const std::array<const char *, 8> kColorSlugs = {
    "white", "red", "yellow", "green", "lightblue", "blue", "purple", "off",
};

QString colorSlug(LightColor color)
{
    return QString::fromLatin1(kColorSlugs[static_cast<std::size_t>(paletteIndex(color))]);
}

void drawStandIn(QPainter &p, QSize size, const QString &name)
{
    // Only shown while a picture file is missing: a soft tile with its name.
    const QRectF box(1, 1, size.width() - 2, size.height() - 2);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255), 1));
    p.setBrush(QColor(200, 210, 230));
    p.drawRoundedRect(box, 4, 4);
    QFont f = p.font();
    f.setPixelSize(qMax(6, size.height() / 5));
    p.setFont(f);
    p.setPen(QColor(40, 60, 100));
    p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, name);
}

} // namespace

QString resourcePath(const QString &name)
{
    static const bool registered = [] {
        registerArtResource();
        return true;
    }();
    Q_UNUSED(registered);
    return QStringLiteral(":/art/%1.svg").arg(name);
}

bool exists(const QString &name)
{
    return !name.isEmpty() && QFile::exists(resourcePath(name));
}

// Each picture is parsed once for the whole run; dozens of tiles share it.
static QSvgRenderer &renderer(const QString &name)
{
    static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    std::shared_ptr<QSvgRenderer> &slot = renderers[name];
    if (!slot)
        slot = std::make_shared<QSvgRenderer>(resourcePath(name));
    return *slot;
}

QPixmap pixmap(const QString &name, QSize size, qreal ratio)
{
    // Rendered once per name, size and pixel ratio; repaints only copy it.
    const QString key = QStringLiteral("kovra-art:%1:%2x%3@%4")
                            .arg(name)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(ratio);
    QPixmap pm;
    if (QPixmapCache::find(key, &pm))
        return pm;
    pm = ControlPicture::blank(size, ratio);
    if (name.isEmpty() || size.isEmpty())
        return pm;
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer &svg = renderer(name);
        if (svg.isValid())
            svg.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
        else
            drawStandIn(p, size, name);
    }
    QPixmapCache::insert(key, pm);
    return pm;
}

QString paletteTile(const PaletteTile &tile)
{
    if (auto color = tile.color())
        return QStringLiteral("led-") + colorSlug(*color);
    if (tile == PaletteTile::repeatStart())
        return QStringLiteral("marker-start-tile");
    if (tile == PaletteTile::repeatEnd())
        return QStringLiteral("marker-end-tile");
    switch (tile.sensorLetter().value_or('\0')) {
    case 'a': return QStringLiteral("sensor-bright");
    case 'b': return QStringLiteral("sensor-dark");
    case 'c': return QStringLiteral("response-flash");
    case 'd': return QStringLiteral("response-off");
    default: return {};
    }
}

QString stepPicture(LightColor color)
{
    return QStringLiteral("step-") + colorSlug(color);
}

QString markerIcon(RepeatMarker::Look look)
{
    switch (look) {
    case RepeatMarker::Look::StartIcon: return QStringLiteral("marker-start-icon");
    case RepeatMarker::Look::EndIcon: return QStringLiteral("marker-end-icon");
    default: return {};
    }
}

QString sensorSlotPlaceholder(int slot)
{
    return slot % 2 == 0 ? QStringLiteral("placeholder-sensor") : QStringLiteral("placeholder-response");
}

QString sensorSlotPicture(char letter, int slot)
{
    if (letter >= 'a' && letter <= 'd')
        return paletteTile(PaletteTile::ledA(letter - 'a'));
    return sensorSlotPlaceholder(slot);
}

} // namespace kovra::art
