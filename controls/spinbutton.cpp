// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/spinbutton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "controls/controlvalues.h"
#include "controls/twips.h"

namespace kovra {

namespace {

constexpr quint32 DisabledArrowColor = 10070188;  // red 172, green 168, blue 153

// Maps the one button that changed in a press, release or double-click to its event code. Any
// other button, such as back or forward, gives 0.
int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// Move events can carry several held buttons but report only one, chosen middle first, then right,
// then left. For example, left and right held together give 2.
int heldButtonCode(Qt::MouseButtons buttons)
{
    if (buttons & Qt::MiddleButton)
        return 4;
    if (buttons & Qt::RightButton)
        return 2;
    if (buttons & Qt::LeftButton)
        return 1;
    return 0;
}

// The key codes the events report (the classic virtual-key numbers).
int keyCode(const QKeyEvent *event)
{
    const int key = event->key();
    // Qt's values for A to Z and 0 to 9 equal their ASCII codes, so these keys pass through
    // unchanged.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    // Qt numbers F1 to F24 consecutively, so F1 gives 112 and F5 gives 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    // Any key not listed reports the platform's native virtual key as it is.
    default: return int(event->nativeVirtualKey());
    }
}

// Counts the nesting of user gestures for inUserGesture().
class GestureScope final {
public:
    // The count goes up on construction and down on destruction, so nested scopes keep
    // inUserGesture() true until the outermost one ends. Copying is deleted so one increment can
    // never be undone twice.
    explicit GestureScope(int &depth) : m_depth(depth) { ++m_depth; }
    ~GestureScope() { --m_depth; }
    GestureScope(const GestureScope &) = delete;
    GestureScope &operator=(const GestureScope &) = delete;

private:
    int &m_depth;
};

// Draws in twips onto a pixel canvas. Lines leave out their end point and
// boxes include both corners, the way the drawing was laid out.
class TwipCanvas final {
public:
    TwipCanvas(QPainter &painter, double perPixelX, double perPixelY)
        : m_painter(painter), m_tx(perPixelX), m_ty(perPixelY) {}

    // Twips become pixels rounded half up. At 15 twips per pixel, 22.5 twips gives floor(1.5 +
    // 0.5) = 2.
    int x(double twips) const { return int(std::floor(twips / m_tx + 0.5)); }
    int y(double twips) const { return int(std::floor(twips / m_ty + 0.5)); }

    // The corners are ordered first, and QRect built from two points includes both. At 15 twips
    // per pixel, box(15, 15, 45, 45) fills pixels 1 to 3 in each direction.
    void box(double x1, double y1, double x2, double y2, const QColor &color)
    {
        const QPoint a(x(std::min(x1, x2)), y(std::min(y1, y2)));
        const QPoint b(x(std::max(x1, x2)), y(std::max(y1, y2)));
        m_painter.fillRect(QRect(a, b), color);
    }

    // Straight lines are filled so that the start pixel is drawn and the end pixel is not,
    // whichever way they run. At 15 twips per pixel, a line from 15 to 60 covers pixels 1 to 3. A
    // zero-length line draws nothing, and slanted lines go to QPainter::drawLine.
    void line(double x1, double y1, double x2, double y2, const QColor &color)
    {
        const int ax = x(x1), ay = y(y1), bx = x(x2), by = y(y2);
        if (ay == by) {
            if (ax == bx)
                return;
            const int from = ax < bx ? ax : bx + 1;
            const int to = ax < bx ? bx - 1 : ax;
            m_painter.fillRect(QRect(from, ay, to - from + 1, 1), color);
        } else if (ax == bx) {
            const int from = ay < by ? ay : by + 1;
            const int to = ay < by ? by - 1 : ay;
            m_painter.fillRect(QRect(ax, from, 1, to - from + 1), color);
        } else {
            m_painter.setPen(color);
            m_painter.drawLine(ax, ay, bx, by);
        }
    }

private:
    QPainter &m_painter;
    double m_tx;
    double m_ty;
};

} // namespace

// The public constructor keeps the blank value -1 below Min.
SpinButton::SpinButton(QWidget *parent) : SpinButton(LowerBound::KeepBlank, parent) {}

SpinButton::SpinButton(LowerBound lowerBound, QWidget *parent) : QWidget(parent), m_lowerBound(lowerBound)
{
    // Tracking delivers moves with no button held, so the hot halves and the hover report follow
    // the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent covers every pixel, with the canvas or a window-colour fill, so Qt need not clear
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(Twips::toPixelsX(MinimumWidthTwips, this), Twips::toPixelsY(MinimumHeightTwips, this));
    resize(sizeHint());

    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &SpinButton::repeatTick);
    // The one-shot hover timer defers mouseHover past the current event. m_hoverReported limits it
    // to one report per visit, until leaveEvent resets the flag.
    m_hoverTimer.setSingleShot(true);
    m_hoverTimer.setInterval(1);
    connect(&m_hoverTimer, &QTimer::timeout, this, [this] {
        if (m_hoverReported)
            return;
        m_hoverReported = true;
        emit mouseHover();
    });
    m_timer.setInterval(m_mouseInterval);
    redraw();
}

SpinButton::~SpinButton() = default;

void SpinButton::setFrontColor(ColorValue color) { m_frontColor = color; redraw(); }
void SpinButton::setControlEnabled(bool enabled) { m_enabled = enabled; redraw(); }
void SpinButton::setDirection(int direction) { m_direction = direction; redraw(); }
// While frozen, redraw() does not mark changes dirty, so unfreezing shows them only at the next
// redraw or refresh().
void SpinButton::setUnRefreshControl(bool frozen)
{
    // Changes made before the freeze still reach the canvas.
    if (frozen && !m_unRefresh && m_dirty)
        renderCanvas();
    m_unRefresh = frozen;
}

// clamp() may pull the value down to the new Max, but no change signal reports it.
void SpinButton::setMax(FixedDecimal max)
{
    if (max == m_max)
        return;
    m_max = max;
    clamp();
}

void SpinButton::setMin(FixedDecimal min)
{
    // Only the blank value -1 can sit below Min; it must not be lifted by a new Min.
    if (min == m_min || m_value < m_min)
        return;
    // clamp() then raises a value below the new Min, again without a change signal.
    m_min = min;
    clamp();
}

// The signal carries the clamped value. With Max 100 and value 100, setValue(150) still emits
// change(100).
void SpinButton::setValue(FixedDecimal value)
{
    if (value == m_value)
        return;
    m_value = value;
    clamp();
    redraw();
    emit change(m_value);
}

// A negative interval is stored as given. startRepeat() tests m_mouseInterval > 0, so no repeat
// starts.
void SpinButton::setMouseInterval(int milliseconds)
{
    m_mouseInterval = milliseconds;
    m_timer.setInterval(std::max(milliseconds, 0));
    if (milliseconds <= 0)
        m_timer.stop();  // an interval of 0 means no auto-repeat
}

int SpinButton::widthTwips() const { return int(std::lround(Twips::fromPixelsX(width(), this))); }
int SpinButton::heightTwips() const { return int(std::lround(Twips::fromPixelsY(height(), this))); }

QSize SpinButton::sizeHint() const
{
    return {Twips::toPixelsX(DefaultWidthTwips, this), Twips::toPixelsY(DefaultHeightTwips, this)};
}

QSize SpinButton::minimumSizeHint() const
{
    return {Twips::toPixelsX(MinimumWidthTwips, this), Twips::toPixelsY(MinimumHeightTwips, this)};
}

// The upper bound is applied first, so if Max < Min the value ends at Min. Only exactly -1 stays
// below Min under KeepBlank: with Min 0, -1 stays but -2 becomes 0. Every call redraws, which
// resizeEvent relies on.
void SpinButton::clamp()
{
    if (m_value > m_max)
        m_value = m_max;
    if (m_value < m_min) {
        if (m_lowerBound == LowerBound::KeepBlank && m_value == FixedDecimal(-1))
            return;
        m_value = m_min;
    }
    redraw();
}

// Emits even when clamping undid the step, so stepping up at 100 with Max 100 emits change(100).
void SpinButton::stepAndReport(FixedDecimal delta)
{
    m_value = m_value + delta;
    clamp();
    emit change(m_value);
}

void SpinButton::stepUp() { stepAndReport(m_smallChange); }
void SpinButton::stepDown() { stepAndReport(FixedDecimal() - m_smallChange); }

void SpinButton::setFirst(HalfState state)
{
    if (m_first == state)
        return;
    m_first = state;
    redraw();
}

void SpinButton::setSecond(HalfState state)
{
    if (m_second == state)
        return;
    m_second = state;
    redraw();
}

// The pointer position along the axis, in twips, is compared with half the size as rounded by
// roundEven. Halves on the wrong side are cleared before the right side is lit, so a pointer
// exactly at the midpoint makes both halves hot. A Pressed half that the pointer leaves becomes
// Normal, and from then on repeat ticks step nothing for it.
void SpinButton::trackPointer(const QPointF &position)
{
    const double p = isVertical() ? Twips::fromPixelsY(position.y(), this) : Twips::fromPixelsX(position.x(), this);
    const double m = double(roundEven((isVertical() ? heightTwips() : widthTwips()) / 2.0));
    if (m_first != HalfState::Normal && p > m)
        setFirst(HalfState::Normal);
    if (m_second != HalfState::Normal && p < m)
        setSecond(HalfState::Normal);
    if (m_first == HalfState::Normal && p <= m)
        setFirst(HalfState::Hot);
    if (m_second == HalfState::Normal && p >= m)
        setSecond(HalfState::Hot);
}

// The press has already stepped once, so the first repeat comes one full interval later.
void SpinButton::startRepeat()
{
    if (m_mouseInterval > 0)
        m_timer.start(m_mouseInterval);
}

// Enabled is checked on every tick because it can change while a half is held. When both halves
// are Pressed, the first one wins.
void SpinButton::repeatTick()
{
    if (!m_enabled)
        return;
    GestureScope gesture(m_userGesture);
    if (m_first == HalfState::Pressed)
        stepUp();
    else if (m_second == HalfState::Pressed)
        stepDown();
}

// Taking the signal as a member pointer lets all four mouse signals share one conversion of
// modifiers and position to rounded twips.
void SpinButton::emitPointer(void (SpinButton::*signal)(int, int, int, int, int), int button, const QMouseEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const QPointF position = event->position();
    emit(this->*signal)(button, modifiers & Qt::ShiftModifier ? 1 : 0, modifiers & Qt::ControlModifier ? 1 : 0,
                        int(std::lround(Twips::fromPixelsX(position.x(), this))),
                        int(std::lround(Twips::fromPixelsY(position.y(), this))));
}

void SpinButton::mouseMoveEvent(QMouseEvent *event)
{
    trackPointer(event->position());
    if (!m_hoverReported)
        m_hoverTimer.start();
    emitPointer(&SpinButton::mouseMove, heldButtonCode(event->buttons()), event);
}

// Only the left button steps. Each half that is not Normal steps once right away, so a press
// exactly at the midpoint steps up and then down, emitting change twice. The pointer event is
// reported for every button, even while disabled.
void SpinButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // A press normally follows a move; bring the halves up to date in case it did not.
        trackPointer(event->position());
        if (m_enabled) {
            GestureScope gesture(m_userGesture);
            if (m_first != HalfState::Normal) {
                stepUp();
                setFirst(HalfState::Pressed);
                startRepeat();
            }
            if (m_second != HalfState::Normal) {
                stepDown();
                setSecond(HalfState::Pressed);
                startRepeat();
            }
        }
    }
    emitPointer(&SpinButton::mouseDown, buttonCode(event->button()), event);
}

// Only a Pressed half stops the repeat, and it goes back to Hot because the pointer is still over
// it.
void SpinButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        if (m_first == HalfState::Pressed) {
            setFirst(HalfState::Hot);
            m_timer.stop();
        }
        if (m_second == HalfState::Pressed) {
            setSecond(HalfState::Hot);
            m_timer.stop();
        }
    }
    emitPointer(&SpinButton::mouseUp, buttonCode(event->button()), event);
}

// Qt delivers this event in place of the second press. It steps each Hot half once without
// starting the repeat, and sets the state fields directly, leaving the redraw to clamp(). change
// is emitted even when no half was hot. The following release turns the Pressed half back to Hot.
void SpinButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_enabled) {
        GestureScope gesture(m_userGesture);
        if (m_first == HalfState::Hot) {
            m_first = HalfState::Pressed;
            m_value = m_value + m_smallChange;
        }
        if (m_second == HalfState::Hot) {
            m_second = HalfState::Pressed;
            m_value = m_value - m_smallChange;
        }
        clamp();
        emit change(m_value);
    }
    emitPointer(&SpinButton::mouseDblClick, buttonCode(event->button()), event);
}

void SpinButton::wheelEvent(QWheelEvent *event)
{
    // sens is 1 for a turn toward the user, which has a negative y delta, and 0 otherwise,
    // including for purely horizontal turns.
    emit mouseWheel(event->angleDelta().y() < 0 ? 1 : 0);
    event->ignore();  // the value stays; let a scrolling container have the turn
}

// Steps one at a time so each step clamps and signals on its own. For example, -3 gives three down
// steps and 0 does nothing.
void SpinButton::stepByUser(int steps)
{
    if (!m_enabled)
        return;
    GestureScope gesture(m_userGesture);
    for (int i = 0; i < steps; ++i)
        stepUp();
    for (int i = 0; i > steps; --i)
        stepDown();
}

// Emits change even when the value is already at that end.
void SpinButton::goToEndByUser(bool maximum)
{
    if (!m_enabled)
        return;
    GestureScope gesture(m_userGesture);
    m_value = maximum ? m_max : m_min;
    clamp();
    emit change(m_value);
}

// Returning early when disabled also suppresses keyDown, though keyUp is still reported. Up and
// Left step up; Down and Right step down.
void SpinButton::keyPressEvent(QKeyEvent *event)
{
    if (!m_enabled)
        return;
    const int code = keyCode(event);
    switch (event->key()) {
    case Qt::Key_End:
        goToEndByUser(true);
        break;
    case Qt::Key_Home:
        goToEndByUser(false);
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        stepByUser(1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        stepByUser(-1);
        break;
    default:
        // Not the spinner's key: its containers may want it (the Menu key).
        event->ignore();
        break;
    }
    // Emitted for handled keys too, after their change signals.
    emit keyDown(code, shiftBits(event->modifiers()));
}

void SpinButton::keyReleaseEvent(QKeyEvent *event)
{
    emit keyUp(keyCode(event), shiftBits(event->modifiers()));
}

void SpinButton::enterEvent(QEnterEvent *event)
{
    // Halves light from the entry position before any move arrives.
    trackPointer(event->position());
    if (!m_hoverReported)
        m_hoverTimer.start();
    QWidget::enterEvent(event);
}

void SpinButton::leaveEvent(QEvent *event)
{
    // mouseLeave goes out before the halves are cleared. m_timer keeps running, but its ticks step
    // nothing once no half is Pressed.
    m_hoverTimer.stop();
    emit mouseLeave();
    m_hoverReported = false;
    m_first = HalfState::Normal;
    m_second = HalfState::Normal;
    // Unlike the first leave of a freshly tracked window elsewhere, every leave
    // here is real, so the hot outline is always taken away.
    redraw();
    QWidget::leaveEvent(event);
}

void SpinButton::changeEvent(QEvent *event)
{
    // Keeps Enabled in step with QWidget's state, including a change inherited from a disabled
    // parent.
    if (event->type() == QEvent::EnabledChange)
        setControlEnabled(isEnabled());
    QWidget::changeEvent(event);
}

void SpinButton::resizeEvent(QResizeEvent *event)
{
    const QSize least = minimumSizeHint();
    // Growing the widget sends another resize event, and that event does the base call and the
    // redraw through clamp().
    if (width() < least.width() || height() < least.height()) {
        resize(std::max(width(), least.width()), std::max(height(), least.height()));
        return;
    }
    QWidget::resizeEvent(event);
    clamp();
}

void SpinButton::refresh() { redraw(); }

void SpinButton::redraw()
{
    // The canvas is drawn when it is next shown or read, so a burst of setters
    // (as while a window is built) draws it once.
    if (m_unRefresh)
        return;
    m_dirty = true;
    update();
}

// The canvas is kept in device pixels and reallocated only when size or ratio changes. For
// example, 17 by 17 at ratio 2 gives a 34 by 34 pixmap tagged with ratio 2, so painting still uses
// logical units. Returns false while frozen.
bool SpinButton::renderCanvas()
{
    if (m_unRefresh)
        return false;
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (m_canvas.size() != pixels || !qFuzzyCompare(m_canvas.devicePixelRatio(), ratio)) {
        m_canvas = QPixmap(pixels);
        m_canvas.setDevicePixelRatio(ratio);
    }
    QPainter painter(&m_canvas);
    paintCanvas(painter);
    painter.end();
    m_drawn = true;
    m_dirty = false;
    return true;
}

// All geometry is in twips. At 15 twips per pixel a 255-twip square is 17 pixels: the face box
// from 15 to 225 twips covers pixels 1 to 15, leaving a one-pixel border. The divider at (255 -
// 15) / 2 = 120 twips lies on pixel 8.
void SpinButton::paintCanvas(QPainter &painter) const
{
    const QPalette &pal = palette();
    TwipCanvas canvas(painter, Twips::perPixelX(this), Twips::perPixelY(this));
    const double w = widthTwips();
    const double h = heightTwips();
    const QColor border = m_borderColor.resolve(pal);
    const QColor hover = m_hoverColor.resolve(pal);
    const QColor down = m_downColor.resolve(pal);

    painter.fillRect(QRect(QPoint(0, 0), size()), border);
    canvas.box(15, 15, w - 30, h - 30, m_frontColor.resolve(pal));
    if (isVertical())
        canvas.line(0, (h - 15) / 2, w, (h - 15) / 2, border);
    else
        canvas.line((w - 15) / 2, 0, (w - 15) / 2, h, border);

    // Hot outlines and pressed fills appear only while Enabled.
    if (m_enabled) {
        if (isVertical()) {
            if (m_first == HalfState::Hot) {
                // At a height of 255, a is 105, so the upper outline spans 15 to 105 twips, that
                // is pixels 1 to 7 above the divider.
                const double a = roundEven((h - 45) / 2);
                canvas.line(15, 15, w - 15, 15, hover);
                canvas.line(15, 15, 15, a, hover);
                canvas.line(15, a, w - 15, a, hover);
                canvas.line(w - 30, a, w - 30, 15, hover);
            } else if (m_first == HalfState::Pressed) {
                canvas.box(15, 15, w - 30, (h - 45) / 2, down);
            }
            if (m_second == HalfState::Hot) {
                // At a height of 255, g is 120, so the lower outline runs from 225 up to 135
                // twips, that is pixels 15 to 9.
                const double g = roundEven((h - 15) / 2);
                canvas.line(15, h - 30, w - 15, h - 30, hover);
                canvas.line(15, h - 30, 15, h - g, hover);
                canvas.line(15, h - g, w - 15, h - g, hover);
                canvas.line(w - 30, h - g, w - 30, h - 30, hover);
            } else if (m_second == HalfState::Pressed) {
                canvas.box(15, h - (h - 15) / 2, w - 30, h - 30, down);
            }
        } else {
            if (m_first == HalfState::Hot) {
                const double a = roundEven((w - 45) / 2);
                canvas.line(15, 15, 15, h - 15, hover);
                canvas.line(15, 15, a, 15, hover);
                canvas.line(a, 15, a, h - 15, hover);
                canvas.line(a, h - 30, 15, h - 30, hover);
            } else if (m_first == HalfState::Pressed) {
                canvas.box(15, 15, (w - 30) / 2, h - 30, down);
            }
            if (m_second == HalfState::Hot) {
                const double g = roundEven((w - 15) / 2);
                canvas.line(w - 30, 15, w - 30, h - 15, hover);
                canvas.line(w - 30, 15, w - g, 15, hover);
                canvas.line(w - g, 15, w - g, h - 15, hover);
                canvas.line(w - g, h - 30, w - 30, h - 30, hover);
            } else if (m_second == HalfState::Pressed) {
                canvas.box(w - (w - 15) / 2, 15, w - 30, h - 30, down);
            }
        }
    }

    // While disabled the arrows take the fixed grey, whatever m_arrowColor holds.
    const QColor arrow = (m_enabled ? m_arrowColor : ColorValue(DisabledArrowColor)).resolve(pal);
    // Each arrow is four spans of 15, 45, 75 and 105 twips, narrow end at the tip.
    static constexpr double from[4] = {105, 90, 75, 60};
    // Each span runs from[i] to to[i], centred on 135 twips and widening by 15 on both sides per
    // row.
    static constexpr double to[4] = {120, 135, 150, 165};
    if (isVertical()) {
        // a centres the arrows across the widget and b shifts them along it. For a 255 square, a
        // is 15 and b is 0. The up arrow's rows sit at 45 to 90 twips, pixels 3 to 6, with the
        // one-pixel tip on pixel 8 at the top. The down arrow mirrors it at 195 to 150 twips, with
        // its tip on pixel 13.
        const double a = roundEven((w - 255) / 2 + 15);
        const double b = roundEven((h - 255) / 4);
        for (int i = 0; i < 4; ++i) {
            canvas.line(a + from[i], b + 45 + 15 * i, a + to[i], b + 45 + 15 * i, arrow);
            canvas.line(a + from[i], h - 60 - b - 15 * i, a + to[i], h - 60 - b - 15 * i, arrow);
        }
    } else {
        const double a = roundEven((h - 255) / 2 + 15);
        const double b = roundEven((w - 255) / 4);
        for (int i = 0; i < 4; ++i) {
            canvas.line(b + 45 + 15 * i, a + from[i], b + 45 + 15 * i, a + to[i], arrow);
            canvas.line(w - 60 - b - 15 * i, a + from[i], w - 60 - b - 15 * i, a + to[i], arrow);
        }
    }
}

void SpinButton::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    // Renders lazily: on the first paint, after a change, or after a DPI ratio change, but never
    // while frozen.
    if (!m_unRefresh && (!m_drawn || m_dirty || !qFuzzyCompare(m_canvas.devicePixelRatio(), ratio)))
        renderCanvas();
    QPainter painter(this);
    // A widget frozen before it was ever drawn has no canvas, so it shows the window colour
    // instead.
    if (m_canvas.isNull())
        painter.fillRect(rect(), palette().color(QPalette::Window));
    else
        painter.drawPixmap(0, 0, m_canvas);
}

} // namespace kovra
