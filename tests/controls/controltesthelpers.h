// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small helpers shared by the control tests: synthetic pointer events with
// fractional positions and held buttons, and pixel sampling.

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

namespace kovra::testing {

inline void sendMouse(QWidget *widget, QEvent::Type type, const QPointF &position, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, position, widget->mapToGlobal(position), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

inline void moveTo(QWidget *widget, const QPointF &position, Qt::MouseButtons held = Qt::NoButton)
{
    sendMouse(widget, QEvent::MouseMove, position, Qt::NoButton, held);
}

inline void pressAt(QWidget *widget, const QPointF &position, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(widget, QEvent::MouseButtonPress, position, button, button);
}

inline void releaseAt(QWidget *widget, const QPointF &position, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(widget, QEvent::MouseButtonRelease, position, button, Qt::NoButton);
}

inline QImage snapshot(QWidget *widget)
{
    return widget->grab().toImage();
}

// The colour at a logical pixel of a grabbed image, whatever its pixel ratio.
inline QColor pixelAt(const QImage &image, int x, int y)
{
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(int(x * ratio), int(y * ratio));
}

inline QString rgbText(const QColor &color)
{
    return QStringLiteral("(%1,%2,%3)").arg(color.red()).arg(color.green()).arg(color.blue());
}

} // namespace kovra::testing
