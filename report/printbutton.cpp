// SPDX-License-Identifier: GPL-3.0-or-later
#include "printbutton.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace kovra {

namespace {
constexpr int kTwipsPerPixel = 15;
constexpr int kPressTwips = 20;
constexpr QSize kPictureSize(870 / kTwipsPerPixel, 435 / kTwipsPerPixel);
} // namespace

PrintButton::PrintButton(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("DoPrint"));
    setPixmap(buttonPicture());
    setFixedSize(kPictureSize);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
    setToolTip(tr("Print"));
}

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
    // The word is drawn in the button's own picture, so a longer word in
    // another language is set smaller rather than cut at the edges.
    const QString word = tr("Print");
    QFont font(QStringLiteral("Arial"));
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

void PrintButton::mousePressEvent(QMouseEvent *event)
{
    sink(true);
    event->accept();
}

void PrintButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed) {
        event->ignore();
        return;
    }
    // Only the last button up raises the picture; a click is a release over it.
    if (event->buttons() != Qt::NoButton)
        return;
    sink(false);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace kovra
