// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/regions/picturebox.h"

#include <QMouseEvent>
#include <QPainter>

#include "editor/look/artwork.h"

namespace kovra {

PictureBox::PictureBox(QWidget *parent)
    : QWidget(parent)
{
}

PictureBox::~PictureBox() = default;

void PictureBox::setPicture(const QString &name)
{
    if (name == m_picture)
        return;
    m_picture = name;
    update();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    if (m_picture.isEmpty())
        return;
    QPainter p(this);
    p.drawPixmap(0, 0, art::pixmap(m_picture, size(), devicePixelRatioF()));
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    emit pressed(event->button(), event->globalPosition().toPoint());
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    emit released(event->button());
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double-click still counts as a press (a pupil who
    // double-clicks a palette tile and drags still drags it).
    emit pressed(event->button(), event->globalPosition().toPoint());
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

} // namespace kovra
