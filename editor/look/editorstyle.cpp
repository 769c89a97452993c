// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/look/editorstyle.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPalette>

#include "controls/controlfont.h"

namespace kovra::style {

// Region labels take a named face and size through namedFont, apart from the window's own font.
QFont labelFont()
{
    return namedFont(QStringLiteral("Arial"), 9.75);
}

QFont titleFont()
{
    QFont font = namedFont(QStringLiteral("Arial"), 12);
    font.setBold(true);   // read from across a classroom
    return font;
}

// A default-constructed font keeps the platform's family; only its size is set.
QFont windowFont()
{
    QFont font;
    font.setPointSizeF(9.75);
    return font;
}

namespace {

// Shared by label and title, which differ only in font. Plain text shows any text literally, and
// mouse events go through to the widget beneath.
QLabel *makeLabel(QWidget *parent, const QString &text, const QString &objectName, const QFont &font,
                  const QColor &color)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(objectName);
    l->setFont(font);
    l->setTextFormat(Qt::PlainText);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

} // namespace

QLabel *label(QWidget *parent, const QString &text, const QString &objectName)
{
    return makeLabel(parent, text, objectName, labelFont(), kLabelText);
}

QLabel *title(QWidget *parent, const QString &text, const QString &objectName)
{
    return makeLabel(parent, text, objectName, titleFont(), kLabelText);
}

QFrame *line(QWidget *parent, const QString &objectName)
{
    auto *l = new QFrame(parent);
    l->setObjectName(objectName);
    // Without autofill the palette's Window colour is never painted and the line stays invisible.
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, kCardEdge);
    l->setPalette(pal);
    return l;
}

void paintCard(QPainter &painter, const QRect &rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kCardEdge, 1.5));
    painter.setBrush(kCardBack);
    // Inset by 1 pixel on each side so the 1.5-pixel pen stays inside rect: a 100 x 50 rect gives
    // a 98 x 48 box with 8-pixel corners.
    painter.drawRoundedRect(QRectF(rect).adjusted(1, 1, -1, -1), 8, 8);
    painter.restore();
}

} // namespace kovra::style
