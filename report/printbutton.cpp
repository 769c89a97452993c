// SPDX-License-Identifier: GPL-3.0-or-later
#include "printbutton.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QKeySequence>
#include <QPainter>
#include <QPainterPath>

#include "controls/controlfont.h"

namespace kovra {

namespace {
constexpr int kTwipsPerPixel = 15;
constexpr int kPressTwips = 20;
constexpr QSize kPictureSize(870 / kTwipsPerPixel, 435 / kTwipsPerPixel);
} // namespace

PrintButton::PrintButton(QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("DoPrint"));
    m_picture = buttonPicture();
    setFixedSize(kPictureSize);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(tr("Print") + QStringLiteral(" (") + QKeySequence(QKeySequence::Print).toString(QKeySequence::NativeText)
               + QLatin1Char(')'));
    setAccessibleName(tr("Print"));
    // The sinking follows the button's own down state, so the mouse and
    // Space press it alike.
    connect(this, &QAbstractButton::pressed, this, [this] { sink(true); });
    connect(this, &QAbstractButton::released, this, [this] { sink(false); });
}

QSize PrintButton::sizeHint() const { return kPictureSize; }

int PrintButton::pressOffset() { return qMax(1, qRound(double(kPressTwips) / kTwipsPerPixel)); }

QPixmap PrintButton::buttonPicture()
{
    QPixmap picture(kPictureSize);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(QPointF(0, 0), QSizeF(kPictureSize)).adjusted(1, 1, -1, -1);
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0, QColor(255, 190, 90));
    fill.setColorAt(1, QColor(240, 120, 20));
    QPainterPath path;
    path.addRoundedRect(body, 6, 6);
    p.fillPath(path, fill);
    p.setPen(QPen(QColor(180, 80, 0), 1));
    p.drawPath(path);
    // The word is drawn in the button's own picture, in the font of every
    // word in a picture, so a longer word in another language is set smaller
    // rather than cut at the edges.
    const QString word = tr("Print");
    QFont font(pictureFontFamily());
    font.setBold(true);
    for (int pixels = 14; pixels > 8; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetricsF(font).horizontalAdvance(word) <= body.width() - 4)
            break;
    }
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(body, Qt::AlignCenter, word);
    return picture;
}

void PrintButton::sink(bool down)
{
    if (down == m_pressed)
        return;
    if (down)
        m_restPos = pos();
    m_pressed = down;
    const int d = down ? pressOffset() : 0;
    move(m_restPos + QPoint(d, d));
}

void PrintButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
    if (hasFocus()) {
        // A dark dotted ring inside the edge: visible on the orange picture.
        p.setPen(QPen(QColor(60, 30, 0), 1, Qt::DotLine));
        p.drawRoundedRect(QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5), 4, 4);
    }
}

void PrintButton::keyPressEvent(QKeyEvent *event)
{
    // Enter prints as a dialog's button does; Space is the button's own.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier
        && !event->isAutoRepeat()) {
        event->accept();
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void PrintButton::mouseReleaseEvent(QMouseEvent *event)
{
    // A release away from the picture lifts it without a click (and without
    // the released signal).
    QAbstractButton::mouseReleaseEvent(event);
    sink(isDown());
}

void PrintButton::keyReleaseEvent(QKeyEvent *event)
{
    QAbstractButton::keyReleaseEvent(event);
    sink(isDown());
}

void PrintButton::focusOutEvent(QFocusEvent *event)
{
    QAbstractButton::focusOutEvent(event);
    sink(isDown());
}

void PrintButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_picture = buttonPicture();
        setAccessibleName(tr("Print"));
        update();
    }
    QAbstractButton::changeEvent(event);
}

} // namespace kovra
