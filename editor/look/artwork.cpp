// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/look/artwork.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <array>
#include <memory>

#include "controls/controlfont.h"
#include "controls/controlpicture.h"

// The pictures live in a static library, so their resource must be
// registered by hand before the first use.
static void registerArtResource()
{
    // Q_INIT_RESOURCE may not be called inside a namespace, so it sits in this function at global
    // scope.
    Q_INIT_RESOURCE(art);
}

namespace kovra::art {

namespace {

// Indexed by paletteIndex(color), so the order has to match that index and the index must stay
// within 0..7.
const std::array<const char *, 8> kColorSlugs = {
    "white", "red", "yellow", "green", "lightblue", "blue", "purple", "off",
};

QString colorSlug(LightColor color)
{
    return QString::fromLatin1(kColorSlugs[static_cast<std::size_t>(paletteIndex(color))]);
}

// Fills the size less a 1-pixel margin with a rounded tile and writes name centred and wrapped.
// The text is a fifth of the height but never under 6 px, so a height of 40 gives 8 px text.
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

// The words drawn in the pictures, in the window's language. The pictures
// are written with the English words; each is replaced as it is drawn.
class PictureWords final {
    // Gives tr() the context kovra::Artwork, the same context the table below is marked with, so
    // both lookups find the same translations.
    Q_DECLARE_TR_FUNCTIONS(kovra::Artwork)

public:
    static QString shown(const QString &english)
    {
        // The text after the eight-character "Version " prefix goes into the translated pattern
        // unchanged.
        if (english.startsWith(QLatin1String("Version ")))
            return tr("Version %1", "in the About picture, under the title").arg(english.mid(8));
        // Each QT_TRANSLATE_NOOP3 entry becomes a source and comment pair. It is marked for the
        // translation tools without being translated here.
        static const struct {
            const char *source;
            const char *comment;
        } words[] = {
            QT_TRANSLATE_NOOP3("kovra::Artwork", "Bright", "light sensor tile: when it is bright"),
            QT_TRANSLATE_NOOP3("kovra::Artwork", "Dark", "light sensor tile: when it is dark"),
            QT_TRANSLATE_NOOP3("kovra::Artwork", "Flash", "response tile: the light flashes"),
            QT_TRANSLATE_NOOP3("kovra::Artwork", "Lights off", "response tile: the light goes out"),
            QT_TRANSLATE_NOOP3("kovra::Artwork", "Sensor", "empty condition slot, one short word"),
            QT_TRANSLATE_NOOP3("kovra::Artwork", "LED", "empty response slot, first line"),
            QT_TRANSLATE_NOOP3("kovra::Artwork", "response", "empty response slot, second line (LED response)"),
            QT_TRANSLATE_NOOP3("kovra::Artwork", "Repeat", "repeat marker tiles, first line"),
            QT_TRANSLATE_NOOP3("kovra::Artwork", "start", "repeat start tile, second line (Repeat start)"),
            QT_TRANSLATE_NOOP3("kovra::Artwork", "1 time", "repeat end tile, second line (Repeat 1 time)"),
            QT_TRANSLATE_NOOP3("kovra::Artwork", "Transfer", "under the send icon, one short word"),
            QT_TRANSLATE_NOOP3("kovra::Artwork", "Report", "under the report icon, one short word"),
            QT_TRANSLATE_NOOP3("kovra::Artwork", "ON", "a sensor's on button"),
            QT_TRANSLATE_NOOP3("kovra::Artwork", "OFF", "a sensor's off button"),
            QT_TRANSLATE_NOOP3("kovra::Artwork", "Print", "the report window's print button"),
        };
        // Searches the fifteen entries in order. A word with no entry is drawn as written.
        for (const auto &w : words) {
            if (english == QLatin1String(w.source))
                return QCoreApplication::translate("kovra::Artwork", w.source, w.comment);
        }
        return english;
    }
};

// The picture's SVG with its words in the window's language and in the one
// font of the pictures; a word wider than the English one is set smaller in
// proportion, so it stays where the English word was drawn.
QByteArray localizedSvg(const QString &path)
{
    QFile file(path);
    // An unreadable path gives an empty array.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString svg = QString::fromUtf8(file.readAll());
    // The groups are: 1, the tag up to font-family; 2, what lies between it and font-size; 3, the
    // size; 4, the rest of the tag; 5, the words; 6, the closing tag. Only text elements with
    // font-family before font-size and no nested elements match, and all others are copied as they
    // are.
    static const QRegularExpression text(QStringLiteral(
        R"re((<text\b[^>]*?)font-family="[^"]*"([^>]*?)font-size="([0-9.]+)"([^>]*>)([^<]*)(</text>))re"));
    const QString family = pictureFontFamily();
    QString out;
    qsizetype at = 0;
    for (auto it = text.globalMatch(svg); it.hasNext();) {
        const auto m = it.next();
        // Copies the SVG between the previous match and this one, then moves at past this match.
        out += svg.mid(at, m.capturedStart() - at);
        at = m.capturedEnd();
        const QString english = m.captured(5);
        const QString word = PictureWords::shown(english);
        qreal size = m.captured(3).toDouble();
        if (word != english) {
            QFont font(family);
            font.setBold(true);
            // Both words are measured bold at 100 px, so only the ratio of their widths matters.
            font.setPixelSize(100);
            const QFontMetricsF metrics(font);
            const qreal wide = metrics.horizontalAdvance(word);
            const qreal room = metrics.horizontalAdvance(english);
            // Allows 5% slack before shrinking and never goes below 55%. With an English width of
            // 100, a word width of 150 and size 12: 150 > 105, so size = max(6.6, 12 × 105 / 150 =
            // 8.4) = 8.4.
            if (wide > room * 1.05 && wide > 0)
                size = std::max(size * 0.55, size * room * 1.05 / wide);
        }
        // The family and the word are HTML-escaped for the XML, and the size is written with two
        // decimals, for example 8.40.
        out += m.captured(1) + QStringLiteral("font-family=\"%1\"").arg(family.toHtmlEscaped()) + m.captured(2)
               + QStringLiteral("font-size=\"%1\"").arg(size, 0, 'f', 2) + m.captured(4) + word.toHtmlEscaped()
               + m.captured(6);
    }
    out += svg.mid(at);
    return out.toUtf8();
}

} // namespace

QByteArray pictureSvg(const QString &name)
{
    return localizedSvg(resourcePath(name));
}

QString resourcePath(const QString &name)
{
    // The static's initialiser runs only once, so the resource is registered when the first path
    // is asked for.
    static const bool registered = [] {
        registerArtResource();
        return true;
    }();
    Q_UNUSED(registered);
    return QStringLiteral(":/art/%1.svg").arg(name);
}

bool exists(const QString &name)
{
    // An empty name never exists, whatever the resource holds.
    return !name.isEmpty() && QFile::exists(resourcePath(name));
}

// Each picture is parsed once per language for the whole run; dozens of
// tiles share it. The key names the picture and its words.
struct Parsed {
    QString key;
    std::shared_ptr<QSvgRenderer> renderer;
};

static Parsed renderer(const QString &name)
{
    static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    const QByteArray svg = pictureSvg(name);
    // The key hashes the localized SVG, so a change of language gives a new key and a new
    // renderer. Renderers already made stay in the table for the rest of the run.
    const QString key = name + QLatin1Char('#') + QString::number(qHash(svg), 16);
    // operator[] inserts an empty pointer for a new key, which the next line fills.
    std::shared_ptr<QSvgRenderer> &slot = renderers[key];
    if (!slot)
        slot = std::make_shared<QSvgRenderer>(svg);
    return {key, slot};
}

QPixmap pixmap(const QString &name, QSize size, qreal ratio)
{
    const Parsed parsed = name.isEmpty() ? Parsed{} : renderer(name);
    // Rendered once per picture, words, size and pixel ratio; repaints only copy it.
    const QString key = QStringLiteral("kovra-art:%1:%2x%3@%4")
                            .arg(parsed.key)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(ratio);
    QPixmap pm;
    // QPixmapCache may have dropped an entry, in which case it is rendered again below.
    if (QPixmapCache::find(key, &pm))
        return pm;
    pm = ControlPicture::blank(size, ratio);
    // An empty name or an empty size returns the blank without caching it.
    if (name.isEmpty() || size.isEmpty())
        return pm;
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // An invalid or absent renderer falls back to the soft tile showing the name.
        if (parsed.renderer && parsed.renderer->isValid())
            parsed.renderer->render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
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
    // A tile with no sensor letter maps to '\0' and so reaches the default, which gives no name.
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
    // Even slots take the sensor placeholder and odd slots the response one, so slot 4 is a sensor
    // slot and slot 5 a response slot.
    return slot % 2 == 0 ? QStringLiteral("placeholder-sensor") : QStringLiteral("placeholder-response");
}

QString sensorSlotPicture(char letter, int slot)
{
    // Letters a to d stand for ledA(0..3), so 'c' gives ledA(2). Anything else shows the slot's
    // placeholder.
    if (letter >= 'a' && letter <= 'd')
        return paletteTile(PaletteTile::ledA(letter - 'a'));
    return sensorSlotPlaceholder(slot);
}

} // namespace kovra::art
