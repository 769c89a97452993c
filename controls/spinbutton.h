// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small self-drawn spin button: two halves with arrows, the first (upper
// or left) stepping the value up and the second stepping it down, with
// auto-repeat while a half is held, Home/End/arrow keys, and hot and pressed
// looks. It shows no number; its container shows the value.
//
// SpinButton lets the value rest at exactly -1 below the minimum (the blank
// position of the time spinner); CycleSpinButton always raises it to the minimum.
//
// Its Enabled property is kept apart from QWidget's: while it is false the
// arrows are grey and nothing steps, yet pointer events are still reported.
// QWidget::setEnabled (also through a disabled parent) sets it as well.

#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include "controls/colorvalue.h"
#include "controls/fixeddecimal.h"

namespace kovra {

class SpinButton : public QWidget {
    Q_OBJECT

public:
    enum class HalfState { Normal = 0, Hot = 1, Pressed = 2 };
    static constexpr int Vertical = 1;  // any other Direction is horizontal

    // Sizes below these grow back to them.
    static constexpr int MinimumWidthTwips = 225;
    static constexpr int MinimumHeightTwips = 255;
    // The size a new spin button gets (17 x 17 pixels at 96 DPI).
    static constexpr int DefaultWidthTwips = 255;
    static constexpr int DefaultHeightTwips = 255;

    explicit SpinButton(QWidget *parent = nullptr);
    ~SpinButton() override;

    ColorValue borderColor() const { return m_borderColor; }
    bool controlEnabled() const { return m_enabled; }
    void setControlEnabled(bool enabled);
    ColorValue frontColor() const { return m_frontColor; }
    void setFrontColor(ColorValue color);
    FixedDecimal max() const { return m_max; }
    void setMax(FixedDecimal max);
    FixedDecimal min() const { return m_min; }
    void setMin(FixedDecimal min);
    FixedDecimal smallChange() const { return m_smallChange; }
    FixedDecimal value() const { return m_value; }
    void setValue(FixedDecimal value);
    int mouseInterval() const { return m_mouseInterval; }
    void setMouseInterval(int milliseconds);
    int direction() const { return m_direction; }
    void setDirection(int direction);
    bool unRefreshControl() const { return m_unRefresh; }
    void setUnRefreshControl(bool frozen);

    // Size in twips at the screen's DPI.
    int widthTwips() const;
    int heightTwips() const;

    // Redraws the kept image now (nothing while UnRefreshControl is set).
    void refresh();

    HalfState firstHalfState() const { return m_first; }
    HalfState secondHalfState() const { return m_second; }
    // Timer1: runs while a half is held, at MouseInterval.
    QTimer *repeatTimer() { return &m_timer; }
    // What one tick of the repeat timer does (tests call it instead of waiting).
    void repeatTick();
    // True while a Change comes from a press, key or the repeat timer rather
    // than from a setter.
    bool inUserGesture() const { return m_userGesture > 0; }
    // What its keys do, for a container that decides the keys itself: steps
    // up (down when negative), or goes to the maximum or the minimum, as the
    // user's gesture. Nothing while it is not enabled.
    void stepByUser(int steps);
    void goToEndByUser(bool maximum);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The events of the control, in declaration order. Button: 1 left, 2 right,
    // 4 middle; shift and control: 1 while held; x, y: twips from the top-left.
    void change(kovra::FixedDecimal value);
    void keyDown(int keyCode, int shift);
    void keyUp(int keyCode, int shift);
    void mouseHover();
    void mouseLeave();
    void mouseWheel(int sens);
    void mouseDown(int button, int shift, int control, int x, int y);
    void mouseUp(int button, int shift, int control, int x, int y);
    void mouseDblClick(int button, int shift, int control, int x, int y);
    void mouseMove(int button, int shift, int control, int x, int y);

protected:
    enum class LowerBound { KeepBlank, RaiseToMin };
    SpinButton(LowerBound lowerBound, QWidget *parent);

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void clamp();
    void stepUp();
    void stepDown();
    void stepAndReport(FixedDecimal delta);
    void setFirst(HalfState state);
    void setSecond(HalfState state);
    void trackPointer(const QPointF &position);
    void startRepeat();
    void redraw();
    bool renderCanvas();
    void paintCanvas(QPainter &painter) const;
    bool isVertical() const { return m_direction == Vertical; }
    void emitPointer(void (SpinButton::*signal)(int, int, int, int, int), int button, const QMouseEvent *event);

    const LowerBound m_lowerBound;
    const ColorValue m_arrowColor = 0;
    const ColorValue m_borderColor = 16744576;
    bool m_enabled = true;
    ColorValue m_frontColor = 15782079;
    FixedDecimal m_max = 100;
    FixedDecimal m_min = 0;
    const FixedDecimal m_smallChange = 1;
    FixedDecimal m_value = 50;
    const ColorValue m_hoverColor = 16777215;
    const ColorValue m_downColor = 12492429;
    int m_mouseInterval = 200;
    int m_direction = Vertical;
    bool m_unRefresh = false;

    HalfState m_first = HalfState::Normal;
    HalfState m_second = HalfState::Normal;
    bool m_drawn = false;
    bool m_dirty = false;  // a change waits to be drawn
    bool m_hoverReported = false;
    int m_userGesture = 0;
    QTimer m_timer;
    QTimer m_hoverTimer;
    QPixmap m_canvas;
};

} // namespace kovra
