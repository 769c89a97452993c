// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole-number slider: a thumb picture dragged along a rail that is either
// a picture (RailStyle 99) or a thin three-dimensional groove. The thumb snaps
// to whole values while dragged and a value tip (ValueTip) follows it.
// All positions inside are in pixels.
//
// A value outside the range is refused: setValue/setMin/setMax return false
// and change nothing.
// Enabled is QWidget's: a disabled slider starts no drag.

#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "controls/colorvalue.h"
#include "controls/valuetip.h"

namespace kovra {

class Slider final : public QWidget {
    Q_OBJECT

public:
    static constexpr int Horizontal = 0;  // Min at the left
    static constexpr int Vertical = 1;    // Min at the bottom

    enum RailStyles {
        RailSunken = 0,       // outer and inner sunken edges
        RailRaised = 1,       // outer and inner raised edges
        RailSunkenOuter = 2,  // outer sunken edge only
        RailRaisedInner = 3,  // inner raised edge only
        RailNoBorder = 4,
        RailPicture = 99,     // the rail picture
    };

    explicit Slider(QWidget *parent = nullptr);
    ~Slider() override;

    ColorValue backColor() const { return m_backColor; }
    void setBackColor(ColorValue color);
    // The thumb; its logical size is the thumb's size.
    QPixmap sliderIcon() const { return m_icon; }
    void setSliderIcon(const QPixmap &icon);
    int orientation() const { return m_orientation; }
    void setOrientation(int orientation);
    QPixmap railPicture() const { return m_railPicture; }
    void setRailPicture(const QPixmap &picture);
    int railStyle() const { return m_railStyle; }
    void setRailStyle(int style);

    int min() const { return m_min; }
    bool setMin(int min);  // refused unless min < Max
    int max() const { return m_max; }
    bool setMax(int max);  // refused unless max > Min
    int value() const { return m_value; }
    bool setValue(int value);  // refused outside Min..Max

    // The thumb's top-left corner and the rail rectangle of the border styles.
    QPointF thumbPosition() const { return m_thumb; }
    QRect railRect() const { return m_railRect; }
    bool isDragging() const { return m_dragging; }
    // The tip while a drag shows one, else null.
    ValueTip *valueTip() const { return m_tip; }

    // Drawn stand-ins for the window's artwork: a round thumb, and a dark
    // groove with one white tick per value.
    static QPixmap drawnThumb(const QSize &logicalSize, qreal devicePixelRatio = 1.0);
    static QPixmap drawnRail(int orientation, const QSize &logicalSize, int ticks, qreal devicePixelRatio = 1.0);

    QSize sizeHint() const override;

signals:
    // The events, in declaration order.
    void click();
    void arrivedFirst();
    void arrivedLast();
    void valueChanged(int value);
    void dragStart(int shift);
    void dragEnd(int shift);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    const QPixmap &thumbPicture() const;
    QSizeF thumbSize() const;
    void reportValue(int value);
    QSizeF railPictureSize() const;
    double travel() const;
    void placeThumb(int value);
    void relayout();
    void dragTo(const QPointF &position);
    void updateTip();
    void closeTip();
    void drawRailBorder(QPainter &painter) const;

    ColorValue m_backColor = ColorValue::ButtonFace;
    QPixmap m_icon;
    QPixmap m_defaultThumb;  // shown while no SliderIcon is set
    int m_orientation = Vertical;
    QPixmap m_railPicture;
    int m_railStyle = RailSunken;
    int m_min = 0;
    int m_max = 10;
    int m_value = 0;

    bool m_dragging = false;
    bool m_inRelayout = false;
    QPointF m_grab;
    QPointF m_thumb;
    QRect m_railRect;
    int m_lastReported = 0;
    QPointer<ValueTip> m_tip;
};

} // namespace kovra
