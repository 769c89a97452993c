// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/slider.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "controls/controlpicture.h"
#include "controls/controlvalues.h"
#include "controls/valuetip.h"

namespace kovra {

namespace {

// Side, in logical pixels, of the built-in thumb drawn when no icon is set.
constexpr int DefaultThumbSide = 16;

} // namespace

Slider::Slider(QWidget *parent) : QWidget(parent)
{
    // paintEvent fills the whole rectangle with the back colour first, so Qt need not erase the
    // widget beforehand.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Drawn once, at the device pixel ratio in effect at construction.
    m_defaultThumb = drawnThumb(QSize(DefaultThumbSide, DefaultThumbSide), devicePixelRatioF());
    // The widget is sized before the thumb is placed, because the vertical start position uses
    // height().
    resize(sizeHint());
    // A new slider starts with its thumb at the start of the rail.
    m_thumb = m_orientation == Horizontal ? QPointF(0, 0) : QPointF(0, height() - thumbSize().height());
    // Matching m_lastReported to m_value means setting the current value again reports nothing.
    m_lastReported = m_value;
    relayout();
}

Slider::~Slider() { closeTip(); }

// A null icon falls back to the drawn thumb. The returned reference is to a member.
const QPixmap &Slider::thumbPicture() const { return m_icon.isNull() ? m_defaultThumb : m_icon; }

// All thumb geometry uses this logical size from ControlPicture::logicalSize.
QSizeF Slider::thumbSize() const { return QSizeF(ControlPicture::logicalSize(thumbPicture())); }

QSizeF Slider::railPictureSize() const { return QSizeF(ControlPicture::logicalSize(m_railPicture)); }

// The distance the thumb's top-left corner can move along the axis: the widget's length minus the
// thumb's length. It is zero or negative when the widget is no longer than the thumb.
double Slider::travel() const
{
    return m_orientation == Horizontal ? width() - thumbSize().width() : height() - thumbSize().height();
}

QSize Slider::sizeHint() const
{
    const QSize thumb = thumbSize().toSize();
    // A picture rail sizes the widget to the picture plus 4 along the axis (matching the 2-pixel
    // offset in paintEvent), and to the larger of rail and thumb across it. For example, a
    // horizontal 200x30 rail with a 16-pixel thumb gives 204x30.
    if (m_railStyle == RailPicture && !m_railPicture.isNull()) {
        const QSize rail = railPictureSize().toSize();
        return m_orientation == Horizontal ? QSize(rail.width() + 4, std::max(rail.height(), thumb.height()))
                                           : QSize(std::max(rail.width(), thumb.width()), rail.height() + 4);
    }
    // Otherwise the hint is 100 along the axis and the thumb's thickness across it.
    return m_orientation == Horizontal ? QSize(100, thumb.height()) : QSize(thumb.width(), 100);
}

void Slider::setBackColor(ColorValue color)
{
    m_backColor = color;
    update();
}

void Slider::setSliderIcon(const QPixmap &icon)
{
    m_icon = icon;
    // The icon sets the thumb size, so the widget is resized and the thumb placed again.
    relayout();
}

void Slider::setOrientation(int orientation)
{
    m_orientation = orientation;
    // The thumb is reset to the new orientation's start, then relayout places it by value.
    m_thumb = orientation == Horizontal ? QPointF(0, 0) : QPointF(0, height() - thumbSize().height());
    relayout();
}

void Slider::setRailPicture(const QPixmap &picture)
{
    m_railPicture = picture;
    relayout();
}

void Slider::setRailStyle(int style)
{
    m_railStyle = style;
    relayout();
}

bool Slider::setValue(int value)
{
    // Values outside Min..Max are refused and return false.
    if (value < m_min || value > m_max)
        return false;
    m_value = value;
    // A value equal to the last one reported is stored, but nothing is moved, redrawn or emitted.
    if (value == m_lastReported)
        return true;
    // During a drag, dragTo has already positioned the thumb, so it is not moved here.
    if (!m_dragging)
        placeThumb(value);
    update();
    reportValue(value);
    return true;
}

void Slider::reportValue(int value)
{
    // valueChanged is emitted first, then arrivedLast or arrivedFirst at the ends. The guards keep
    // Min below Max, so at most one of the two fires.
    m_lastReported = value;
    emit valueChanged(value);
    if (value == m_max)
        emit arrivedLast();
    if (value == m_min)
        emit arrivedFirst();
}

bool Slider::setMin(int min)
{
    // Min must stay below Max. An accepted Min also moves Value to Min through setValue, which
    // reports it if it differs from the last report.
    if (min >= m_max)
        return false;
    m_min = min;
    setValue(min);
    return true;
}

bool Slider::setMax(int max)
{
    // Max must stay above Min.
    if (max <= m_min)
        return false;
    m_max = max;  // the thumb stays where it is until it is next placed
    return true;
}

void Slider::placeThumb(int value)
{
    // The offset is proportional to the value's place in the range. For example, min 0, max 10,
    // value 5 and travel 84 give 42. Vertical offsets are measured up from the bottom.
    const int range = m_max - m_min;
    const double offset = range == 0 ? 0.0 : double(value - m_min) * travel() / double(range);
    if (m_orientation == Horizontal)
        m_thumb.setX(offset);
    else
        m_thumb.setY(height() - thumbSize().height() - offset);
}

void Slider::relayout()
{
    // resize can send a resize event whose resizeEvent calls relayout again. The flag makes that
    // nested call return at once.
    if (m_inRelayout)
        return;
    m_inRelayout = true;
    const QSizeF thumb = thumbSize();
    const bool railPicture = m_railStyle == RailPicture && !m_railPicture.isNull();
    const QSizeF rail = railPictureSize();
    const bool horizontal = m_orientation == Horizontal;

    // A picture rail fixes both sides. The other styles keep the widget's length, take the thumb's
    // length when that is zero, and take the thumb's thickness across.
    if (railPicture) {
        if (horizontal)
            resize(int(rail.width()) + 4, int(std::max(rail.height(), thumb.height())));
        else
            resize(int(std::max(rail.width(), thumb.width())), int(rail.height()) + 4);
    } else if (horizontal) {
        resize(width() == 0 ? int(thumb.width()) : width(), int(thumb.height()));
    } else {
        resize(int(thumb.width()), height() == 0 ? int(thumb.height()) : height());
    }

    // Across the axis, the thumb is centred on a picture rail thicker than itself; otherwise it
    // sits at 0.
    if (horizontal)
        m_thumb.setY(railPicture && rail.height() > thumb.height() ? (rail.height() - thumb.height()) / 2 : 0.0);
    else
        m_thumb.setX(railPicture && rail.width() > thumb.width() ? (rail.width() - thumb.width()) / 2 : 0.0);
    // Placed after the resize so travel() uses the new size.
    placeThumb(m_value);

    const double w = width();
    const double h = height();
    if (horizontal) {
        // The rail is 4 pixels thick and centred across the thumb. It runs from 2 pixels before
        // the thumb centre at the start to 2 pixels past it at the end. For example, width 100
        // with a 16-pixel thumb gives top 6, left 6, right 94, so the rail is 88x4 at (6, 6).
        const long top = roundEven((thumb.height() - 4) / 2);
        const long left = roundEven(thumb.width() / 2 - 2);
        const long right = roundEven(left + w - thumb.width() + 4);
        m_railRect = QRect(QPoint(int(left), int(top)), QSize(int(right - left), 4));
    } else {
        // The same layout turned on its side: the rail runs from 2 pixels above the first thumb
        // centre to 2 pixels below the last.
        const long top = roundEven(thumb.height() / 2 - 2);
        const long bottom = roundEven(top + h - thumb.height() + 4);
        const long left = roundEven((thumb.width() - 4) / 2);
        m_railRect = QRect(QPoint(int(left), int(top)), QSize(4, int(bottom - top)));
    }
    m_inRelayout = false;
    update();
}

void Slider::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void Slider::drawRailBorder(QPainter &painter) const
{
    const QPalette &pal = palette();
    const QColor light = ColorValue(ColorValue::Light3D).resolve(pal);
    const QColor darkShadow = ColorValue(ColorValue::DarkShadow3D).resolve(pal);
    const QColor shadow = ColorValue(ColorValue::ButtonShadow).resolve(pal);
    const QColor highlight = ColorValue(ColorValue::ButtonHighlight).resolve(pal);

    // One ring of a three-dimensional edge: top and left in one colour, bottom and right in the other.
    const auto ring = [&painter](const QRect &r, const QColor &topLeft, const QColor &bottomRight) {
        // An empty rectangle draws nothing.
        if (r.width() <= 0 || r.height() <= 0)
            return;
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
        // QRect's right() and bottom() are the last pixels inside, so each ring stays within r.
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    };
    const QRect outer = m_railRect;
    const QRect inner = m_railRect.adjusted(1, 1, -1, -1);
    // Sunken draws shadow over darkShadow at the top-left, and raised reverses the lighting. The
    // two single-ring styles draw only the outer ring, and any other style, RailPicture included,
    // draws no border.
    switch (m_railStyle) {
    case RailSunken:
        ring(outer, shadow, highlight);
        ring(inner, darkShadow, light);
        break;
    case RailRaised:
        ring(outer, light, darkShadow);
        ring(inner, highlight, shadow);
        break;
    case RailSunkenOuter:
        ring(outer, shadow, highlight);
        break;
    case RailRaisedInner:
        ring(outer, highlight, shadow);
        break;
    default:
        break;
    }
}

void Slider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_backColor.resolve(palette()));
    if (m_railStyle == RailPicture) {
        if (!m_railPicture.isNull()) {
            const QSizeF rail = railPictureSize();
            // The rail picture starts 2 pixels in along the axis and is centred across it, rounded
            // down to a whole pixel.
            const QPointF at = m_orientation == Horizontal ? QPointF(2, std::floor((height() - rail.height()) / 2))
                                                           : QPointF(std::floor((width() - rail.width()) / 2), 2);
            painter.drawPixmap(at, m_railPicture);
        }
    } else {
        drawRailBorder(painter);
    }
    // Half-pixel thumb positions are drawn on the nearest device pixel, so the picture stays sharp.
    const qreal ratio = devicePixelRatioF();
    // For example, at ratio 2 an x of 10.3 becomes round(20.6) / 2 = 10.5.
    const QPointF at(std::round(m_thumb.x() * ratio) / ratio, std::round(m_thumb.y() * ratio) / ratio);
    painter.drawPixmap(at, thumbPicture());
}

void Slider::mousePressEvent(QMouseEvent *event)
{
    // Only a left press on an enabled slider starts a drag.
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    m_dragging = true;
    const QPointF position = event->position();
    const QRectF thumb(m_thumb, thumbSize());
    if (thumb.contains(position)) {
        // Keeping the grab offset stops the thumb from jumping under the pointer when the press
        // lands on it.
        m_grab = position - m_thumb;
    } else {
        // A press on the rail brings the thumb's centre to the pointer at once.
        m_grab = QPointF(thumbSize().width() / 2, thumbSize().height() / 2);
        dragTo(position);
    }
    // The tip appears on press, follows each move, and closes on release.
    updateTip();
    // Emitted after any value change caused by the press on the rail.
    emit dragStart(shiftBits(event->modifiers()));
}

void Slider::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    dragTo(event->position());
    updateTip();
}

void Slider::dragTo(const QPointF &position)
{
    const double t = travel();
    const int range = m_max - m_min;
    const bool horizontal = m_orientation == Horizontal;
    const double along = horizontal ? position.x() - m_grab.x() : position.y() - m_grab.y();
    // The position is clamped to 0..travel. A negative travel pins the thumb at 0.
    const double limited = std::clamp(along, 0.0, std::max(t, 0.0));
    if (horizontal)
        m_thumb.setX(limited);
    else
        m_thumb.setY(limited);

    int value = 0;
    if (t > 0 && range != 0) {
        // Vertical values count up from the bottom, so the distance from the start is the lowest
        // position minus the thumb's y.
        const double fromStart = horizontal ? limited : height() - thumbSize().height() - limited;
        // For example, travel 84, position 42 and range 0..10 give 42 / 84 * 10 + 0 = 5.
        value = int(roundEven(fromStart / t * range + m_min));
    }
    // The thumb snaps to the chosen value's exact spot, so it moves in value steps rather than
    // following the pointer pixel by pixel.
    placeThumb(value);
    setValue(value);  // a value outside the range (possible only for a degenerate rail) is refused
    update();
}

void Slider::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF position = event->position();
    // click fires for any left release inside the widget, whether or not a drag was running, and
    // before dragEnd.
    if (event->button() == Qt::LeftButton && position.x() >= 0 && position.x() < width() && position.y() >= 0
        && position.y() < height())
        emit click();
    if (m_dragging)
        emit dragEnd(shiftBits(event->modifiers()));
    // Every release ends the drag and closes the tip.
    m_dragging = false;
    closeTip();
}

void Slider::updateTip()
{
    // The tip is created on first need and reused until closeTip.
    if (!m_tip)
        m_tip = new ValueTip(this);
    m_tip->setTipText(QString::number(m_value));
    const QLabel *label = m_tip->tipLabel();
    const double lw = label->width();
    const double lh = label->height();
    const QSizeF thumb = thumbSize();
    // The tip is placed in global coordinates, so the widget's origin is mapped first.
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    double x = 0;
    double y = 0;
    if (m_orientation == Horizontal) {
        // A horizontal slider centres the tip 5 pixels above the thumb. A vertical one puts it 6
        // pixels to the left, centred on the thumb. showAt gets the label size plus 4 by 3.
        x = origin.x() + m_thumb.x() + (thumb.width() - lw - 4) / 2;
        y = origin.y() + m_thumb.y() - lh - 5;
    } else {
        x = origin.x() + m_thumb.x() - lw - 6;
        y = origin.y() + m_thumb.y() + (thumb.height() - lh - 4) / 2;
    }
    m_tip->showAt(QRect(int(roundEven(x)), int(roundEven(y)), int(lw) + 4, int(lh) + 3));
}

void Slider::closeTip()
{
    if (!m_tip)
        return;
    m_tip->close();
    // Deferred deletion leaves the tip alive until control returns to the event loop. Clearing
    // m_tip makes the next press create a new one.
    m_tip->deleteLater();
    m_tip = nullptr;
}

QPixmap Slider::drawnThumb(const QSize &logicalSize, qreal devicePixelRatio)
{
    QPixmap pixmap = ControlPicture::blank(logicalSize, devicePixelRatio);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Large icons keep a margin around the knob, as icon artwork does.
    const double cell = std::min(logicalSize.width(), logicalSize.height());
    // Cells of 24 or more get a knob of 62% of the cell, for example round(19.84) = 20 for 32;
    // smaller cells use the whole cell. The knob is then inset 1 pixel and made 2 pixels smaller
    // so the outline fits.
    const double side = cell >= 24 ? std::round(cell * 0.62) : cell;
    const QRectF knob(QPointF((logicalSize.width() - side) / 2 + 1, (logicalSize.height() - side) / 2 + 1),
                      QSizeF(side - 2, side - 2));
    QRadialGradient shade(knob.center() - QPointF(side * 0.18, side * 0.22), side * 0.7);
    shade.setColorAt(0.0, QColor(255, 255, 255));
    shade.setColorAt(0.6, QColor(214, 220, 232));
    shade.setColorAt(1.0, QColor(150, 160, 182));
    // The pen width grows with the knob but is never below 1.
    painter.setPen(QPen(QColor(40, 48, 70), std::max(1.0, side / 24)));
    painter.setBrush(shade);
    painter.drawEllipse(knob);
    // A small centre mark so the position reads at a glance.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(17, 62, 140));
    painter.drawEllipse(knob.center(), side * 0.12, side * 0.12);
    return pixmap;
}

QPixmap Slider::drawnRail(int orientation, const QSize &logicalSize, int ticks, qreal devicePixelRatio)
{
    // The picture starts as a blank of the given size with a dark blue colour argument, on which
    // the groove and ticks are drawn.
    QPixmap pixmap = ControlPicture::blank(logicalSize, devicePixelRatio, QColor(17, 62, 140));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool horizontal = orientation == Horizontal;
    const double length = horizontal ? logicalSize.width() : logicalSize.height();
    const double cross = horizontal ? logicalSize.height() : logicalSize.width();
    // Ticks sit under the centre of a 32-pixel thumb at each value.
    const double margin = std::min(14.0, length / 4);
    const double groove = 4;
    const double mid = cross / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // The groove reaches 2 pixels past the first and last tick positions.
    const QRectF grooveRect = horizontal ? QRectF(margin - 2, mid - groove / 2, length - 2 * margin + 4, groove)
                                         : QRectF(mid - groove / 2, margin - 2, groove, length - 2 * margin + 4);
    painter.drawRoundedRect(grooveRect, 2, 2);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < ticks; ++i) {
        // Ticks are spaced evenly from margin to length minus margin, and a single tick sits in
        // the middle. For example, length 200, margin 14 and 5 ticks give 14, 57, 100, 143 and
        // 186.
        const double along = ticks == 1 ? length / 2 : margin + i * (length - 2 * margin) / (ticks - 1);
        // The first, last and exact middle ticks are 7 long, the rest 5. The middle exists only
        // for odd counts (2i == ticks - 1); for example, with 5 ticks, ticks 0, 2 and 4 are long.
        const double big = (i == 0 || i == ticks - 1 || 2 * i == ticks - 1) ? 7 : 5;
        // Each tick has a mark 2 pixels beyond each side of the groove: above and below it on a
        // horizontal rail, left and right on a vertical one.
        const QRectF upper = horizontal ? QRectF(along - 0.5, mid - groove / 2 - big - 2, 1, big)
                                        : QRectF(mid - groove / 2 - big - 2, along - 0.5, big, 1);
        const QRectF lower = horizontal ? QRectF(along - 0.5, mid + groove / 2 + 2, 1, big)
                                        : QRectF(mid + groove / 2 + 2, along - 0.5, big, 1);
        painter.fillRect(upper, Qt::white);
        painter.fillRect(lower, Qt::white);
    }
    return pixmap;
}

} // namespace kovra
