// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/progressbar.h"

#include <QEvent>
#include <QProgressBar>

namespace kovra {

// m_bar is a child that covers this widget: it is sized to the widget here and kept matching by
// resizeEvent.
ProgressBar::ProgressBar(QWidget *parent) : QWidget(parent), m_bar(new QProgressBar(this))
{
    m_bar->setTextVisible(false);
    m_bar->setOrientation(Qt::Horizontal);
    m_bar->move(0, 0);
    m_bar->resize(size());
    // With m_min at 0, setMax(100) passes the guard and already applies the range and value to
    // m_bar.
    setMax(100);
    m_bar->setRange(m_min, m_max);
    m_bar->setValue(m_value);
}

bool ProgressBar::setMax(int max)
{
    // Max must stay above Min and below MaxLimit, so 65534 is the largest accepted. For example,
    // setMax(65535) returns false and Max stays where it was.
    if (max <= m_min || max >= MaxLimit)
        return false;
    m_max = max;
    m_bar->setRange(m_min, m_max);
    m_bar->setValue(m_value);
    return true;
}

bool ProgressBar::setMin(int min)
{
    // Min must be non-negative and below Max.
    if (min >= m_max || min < 0)
        return false;
    m_min = min;
    m_bar->setRange(m_min, m_max);
    m_bar->setValue(m_value);
    return true;
}

bool ProgressBar::setValue(int value)
{
    if (value < m_min || value > m_max)
        return false;
    m_value = value;
    m_bar->setValue(value);
    return true;
}

void ProgressBar::setBackColor(ColorValue color)
{
    m_backColor = color;
    // The first colour set switches from the platform look to the style sheet. Until then
    // applyColors does nothing.
    m_colorsSet = true;
    applyColors();
}

void ProgressBar::setFillColor(ColorValue color)
{
    m_fillColor = color;
    m_colorsSet = true;
    applyColors();
}

void ProgressBar::applyColors()
{
    if (!m_colorsSet)
        return;
    // Colours are resolved against the current palette, so system colour values change with it
    // when changeEvent reapplies them.
    const QColor back = m_backColor.resolve(palette());
    const QColor fill = m_fillColor.resolve(palette());
    // The standard segmented bar in the chosen colours, inside a one-pixel border.
    m_bar->setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid %1; background: %2; padding: 1px; }"
                                        "QProgressBar::chunk { background: %3; width: 6px; margin-right: 1px; }")
                             .arg(back.darker(160).name(), back.name(), fill.name()));
}

void ProgressBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Keeps the inner bar covering the whole control after every resize.
    m_bar->setGeometry(rect());
}

void ProgressBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        applyColors();  // system colours follow the palette
    QWidget::changeEvent(event);
}

} // namespace kovra
