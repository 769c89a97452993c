// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture holder of the main window: shows one of the window's pictures
// stretched over its face, carries a Tag text, and reports presses.

#include <QString>
#include <QWidget>

namespace kovra {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);
    ~PictureBox() override;

    // The picture's name (see artwork.h); "" shows nothing but the background.
    void setPicture(const QString &name);
    QString picture() const { return m_picture; }

    void setTag(const QString &tag) { m_tag = tag; }
    QString tag() const { return m_tag; }

signals:
    void pressed(Qt::MouseButton button, const QPoint &globalPos);
    void released(Qt::MouseButton button);
    void clicked();   // left button released over the box
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QString m_picture;
    QString m_tag;
};

} // namespace kovra
