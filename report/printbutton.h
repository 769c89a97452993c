// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report window's print button: a picture that sinks a little to the
// lower right while a mouse button is held on it and reports a click when
// the button is released over it.

#include <QLabel>

namespace kovra {

class PrintButton final : public QLabel {
    Q_OBJECT
public:
    explicit PrintButton(QWidget *parent = nullptr);

    // The picture's offset while pressed, in pixels.
    static int pressOffset();
    bool isPressed() const { return m_pressed; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    static QPixmap buttonPicture();
    void sink(bool down);

    bool m_pressed = false;
    QPoint m_restPos;
};

} // namespace kovra
