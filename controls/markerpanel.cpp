// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/markerpanel.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "controls/controlvalues.h"
#include "controls/twips.h"

namespace kovra {

// Both colours start as the window-background system colour, so they follow the palette until set.
MarkerPanel::MarkerPanel(QWidget *parent)
    : QWidget(parent), m_fillColor(ColorValue::WindowBackground), m_backColor(ColorValue::WindowBackground)
{
    setAcceptDrops(true);
    // The opaque attribute holds because paintEvent fills the whole rectangle before anything
    // else.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The panel takes its twip size at once, before any layout places it.
    resize(sizeHint());
}

QSize MarkerPanel::sizeHint() const
{
    // The marker panels of the step strip are 330 x 315 twips.
    return {Twips::toPixelsX(330, this), Twips::toPixelsY(315, this)};
}

// A null pixmap counts the same as no picture at all.
bool MarkerPanel::isEmpty(const std::optional<QPixmap> &picture)
{
    return !picture || picture->isNull();
}

// When set by reference, an empty picture brings back the rounded shape; a real picture hides the
// shape.
void MarkerPanel::setPictureByReference(const std::optional<QPixmap> &picture)
{
    if (isEmpty(picture)) {
        m_picture.reset();
        m_shapeVisible = true;
    } else {
        m_picture = picture;
        m_shapeVisible = false;
    }
    update();
}

void MarkerPanel::setPictureByValue(const std::optional<QPixmap> &picture)
{
    // When set by value, the shape is hidden even if the picture is empty, so only the back colour
    // and the image show.
    m_picture = isEmpty(picture) ? std::nullopt : picture;
    m_shapeVisible = false;
    update();
}

void MarkerPanel::setFillColor(ColorValue color)
{
    m_fillColor = color;
    update();
}

void MarkerPanel::setBackColor(ColorValue color)
{
    m_backColor = color;
    update();
}

void MarkerPanel::setImage(const std::optional<QPixmap> &image)
{
    // The image is drawn unscaled at the panel's top left, under the shape and the picture.
    m_image = isEmpty(image) ? std::nullopt : image;
    update();
}

QRectF MarkerPanel::pictureRect() const
{
    // The frame sits on whole pixels, as a placed control does.
    const int left = Twips::toPixelsX(PictureInsetTwips, this);
    const int top = Twips::toPixelsY(PictureInsetTwips, this);
    // Width and height are clamped at 0, so a panel narrower than twice the inset gets an empty
    // frame that no click can hit.
    return QRectF(left, top, std::max(0, width() - 2 * left), std::max(0, height() - 2 * top));
}

void MarkerPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &pal = palette();
    // Layers paint in order: back colour, image, shape outline, picture. Each one covers the ones
    // before it.
    painter.fillRect(rect(), m_backColor.resolve(pal));
    if (m_image)
        painter.drawPixmap(0, 0, *m_image);

    if (m_shapeVisible) {
        // The outline covers the whole panel; a half-pixel inset keeps its white edge sharp.
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // The corner radius is a quarter of the shorter side: a 22 x 21 panel gives a 21 x 20
        // outline and a radius of 5.
        const double radius = std::min(outline.width(), outline.height()) / 4.0;
        painter.setPen(QPen(QColor(255, 255, 255), 1.0));
        painter.setBrush(m_fillColor.resolve(pal));
        painter.drawRoundedRect(outline, radius, radius);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }

    if (m_picture) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF target = pictureRect();
        // The whole picture is stretched to the frame, whatever its aspect ratio, and smoothed
        // while scaling.
        painter.drawPixmap(target, *m_picture, QRectF(m_picture->rect()));
    }
}

bool MarkerPanel::overPicture(const QPointF &position) const
{
    const QRectF frame = pictureRect();
    // The frame is half-open: points on its right or bottom edge are outside it.
    return position.x() >= frame.left() && position.x() < frame.right() && position.y() >= frame.top()
        && position.y() < frame.bottom();
}

QPointF MarkerPanel::toPictureTwips(const QPointF &position) const
{
    const QPointF topLeft = pictureRect().topLeft();
    // Positions are reported in twips from the frame's top left, not from the panel's corner.
    return {Twips::fromPixelsX(position.x() - topLeft.x(), this), Twips::fromPixelsY(position.y() - topLeft.y(), this)};
}

void MarkerPanel::mousePressEvent(QMouseEvent *event)
{
    // Clicks outside the frame are ignored, so they pass on to the parent widget.
    if (!overPicture(event->position())) {
        event->ignore();
        return;
    }
    const QPointF at = toPictureTwips(event->position());
    // The Shift argument packs the modifiers: Shift with Ctrl gives 1 | 2 = 3.
    emit mouseDown(event->button(), shiftBits(event->modifiers()), at.x(), at.y());
}

void MarkerPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (!overPicture(event->position())) {
        event->ignore();
        return;
    }
    const QPointF at = toPictureTwips(event->position());
    emit mouseUp(event->button(), shiftBits(event->modifiers()), at.x(), at.y());
}

void MarkerPanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double-click outside the frame is ignored too, so it goes to the parent rather than
    // raising dblClick.
    if (!overPicture(event->position())) {
        event->ignore();
        return;
    }
    emit dblClick();
}

void MarkerPanel::dragEnterEvent(QDragEnterEvent *event)
{
    // The event is ignored before the signal is emitted, so a drag is refused unless a receiver
    // accepts the event during the emit. Move and drop events follow the same rule.
    event->ignore();
    emit dragOver(event);
}

void MarkerPanel::dragMoveEvent(QDragMoveEvent *event)
{
    event->ignore();
    emit dragOver(event);
}

void MarkerPanel::dropEvent(QDropEvent *event)
{
    event->ignore();
    emit dragDrop(event);
}

} // namespace kovra
